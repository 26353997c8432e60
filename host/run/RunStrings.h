// String-table ids of the folder checks' texts, which every program that
// runs conversions carries in its resources (RunStrings.rc).
#pragma once

#define IDS_FOLDER_ERROR 102
#define IDS_NO_SOURCE 103
#define IDS_NO_DEST 104
#define IDS_SOURCE_MISSING 105
#define IDS_SAME_FOLDER 106
#define IDS_DEST_CREATE_FAILED 107
// A folder name that a ticked converter, which takes code page 932 paths
// only, cannot be given.
#define IDS_FOLDER_NOT_IN_CODE_PAGE 108
// A source or destination that exists but is not a folder (a file, a
// device such as NUL or CON).
#define IDS_SOURCE_NOT_FOLDER 110
#define IDS_DEST_NOT_FOLDER 111
