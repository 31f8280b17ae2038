/*
 * Checks that GetFilterInfo fills a record no further than the size in its first four bytes
 * allows, and that it returns from pointers it cannot use.
 */
#include <zq_dox.h>

#include <assert.h>
#include <string.h>

/* Asks with room for `room` bytes, and checks that exactly `written` bytes change. */
static void CheckFilterInfo(uint8_t room, uint8_t written)
{
    const uint8_t description[56] = {written, 0, 0, 0, 8, 7, 0, 0,  8, 7,  0, 0,  1,
                                     0,       0, 0, 4, 0, 0, 0, 31, 0, 33, 0, 44, 1};
    const uint32_t size = room;
    /* The 0xee filler reveals a write past the expected end. With room for 3 bytes even the size
       field must stay as it was. */
    uint8_t record[100], expected[100];
    memset(record, 0xee, sizeof record);
    memcpy(record, &size, sizeof size);
    memcpy(expected, record, sizeof record);
    memcpy(expected, description, written);

    GetFilterInfo((HD_FILTER_INFO*)record);
    assert(memcmp(record, expected, sizeof record) == 0);
}

int main(void)
{
    static const HD_FILTER_INFO readOnly = {.size = sizeof readOnly};

    CheckFilterInfo(100, 56);
    CheckFilterInfo(8, 8);
    CheckFilterInfo(3, 0);
    /* These calls pass if they return: no record, an address too low to be mapped, and a constant
       record that gives a full size but may not be writable. */
    GetFilterInfo(NULL);
    GetFilterInfo((HD_FILTER_INFO*)16);
    GetFilterInfo((HD_FILTER_INFO*)&readOnly);

    assert(ZQ_GlobalFree(ZQ_GlobalAlloc(ZQ_GMEM_MOVEABLE, 1)) == NULL);
    return 0;
}
