#pragma once
// The Turkish texts of the file layer's failures (rates/file_io.h), code page 1254: the
// one place that says why a file could not be read or written, for the command line and
// the window alike.

#include <filesystem>
#include <string>

#include "rates/file_io.h"

namespace zelvo {

// Why a system call failed with `error` (an errno value): "erişim izni yok", "diskte yer
// yok", ...
std::string errorReason(int error);

// Why a read or write failed: errorReason for a SystemError, "düzenli bir dosya değil",
// "dosya çok büyük (en çok 1024 KB)", "FIFO'yu okuyan yok".
std::string failureReason(const FileFailure& failure);

// "kur.raw okunamıyor: erişim izni yok." : the message for a file the system needs that
// exists but cannot be read, named by its file name (UTF-8 on disk). `reason` is code
// page 1254.
std::string unreadableFileMessage(const std::filesystem::path& path, const std::string& reason);
std::string unreadableFileMessage(const std::filesystem::path& path, const FileFailure& failure);

// The same for a file named as the user sees it (code page 1254, "Arşiv\T27082004-1.ars").
std::string unreadableNamedFileMessage(const std::string& name, const std::string& reason);

// "kur.raw bulunamadı." for a Missing read, else unreadableFileMessage.
std::string readFailureMessage(const std::filesystem::path& path, const FileContent& content);

}  // namespace zelvo
