#pragma once

struct ListState {};
