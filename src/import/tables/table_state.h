/*
 * Declares `TableState` as an empty type that holds no data.
 */
#pragma once

struct TableState {};
