// String-table ids of the console program's own texts (VarnoCmd.rc).
#pragma once

#define IDS_CMD_USAGE 200
#define IDS_CMD_UNKNOWN_SWITCH 201
#define IDS_CMD_MISSING_VALUE 202
#define IDS_CMD_EXTRA_ARGUMENT 203
#define IDS_CMD_MISSING_FOLDERS 204
#define IDS_CMD_BAD_CHOICE 205
#define IDS_CMD_UNKNOWN_CONVERTER 206
#define IDS_CMD_CONVERTER_WITHOUT_CONV 207
#define IDS_CMD_SEE_HELP 208
