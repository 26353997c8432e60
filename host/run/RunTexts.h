// Status texts of the conversion run, as code page 932 bytes.
#pragma once

// "実行中" (running)
#define RUN_STATUS_RUNNING "\x8e\xc0\x8d\x73\x92\x86"
// "終了" (finished)
#define RUN_STATUS_FINISHED "\x8f\x49\x97\xb9"
// "中止" (stopped by the user)
#define RUN_STATUS_STOPPED "\x92\x86\x8e\x7e"
// "中止中" (stopping: the user stopped the run, which ends after the current file)
#define RUN_STATUS_STOPPING "\x92\x86\x8e\x7e\x92\x86"
