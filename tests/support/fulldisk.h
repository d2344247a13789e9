#pragma once
// A disk that takes only so many more bytes of any file, for as long as the object lives: the
// process's file-size limit (RLIMIT_FSIZE) is lowered, so that a write past it fails as on a
// full disk (EFBIG instead of ENOSPC), without root and without a filesystem of its own. The
// signal such a write raises is ignored meanwhile. Keep its life short: every file the process
// writes meets the limit, the company database too.
//
//   { testsupport::FullDisk disk(0); EXPECT_FALSE(WriteTheFile()); }
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytesLeft)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
        rlimit limited = previous_;
        limited.rlim_cur = bytesLeft;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FullDisk()
    {
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &previous_), 0);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace testsupport
