#pragma once

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when absent.
long ProcessStatusKb(const char* key);
