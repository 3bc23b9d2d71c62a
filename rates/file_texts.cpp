/*
 * Turns the file layer's failures into code page 1254 sentences for the user. An errno or
 * FileFailure first becomes a bare reason, and the message builders then put a file name before it
 * and a full stop after it. Literals and file names are UTF-8 and are converted piece by piece,
 * while reasons passed between these functions are already converted and must not be converted
 * again.
 */
#include "rates/file_texts.h"

#include <cerrno>

#include "rates/cp1254.h"

namespace zelvo {

std::string errorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return utf8ToCp1254("erişim izni yok");
    case EISDIR: return utf8ToCp1254("bir klasör, dosya değil");
    case ELOOP: return utf8ToCp1254("çözülemeyen bağlantı");
    case ENOSPC: return utf8ToCp1254("diskte yer yok");
    case EFBIG: return utf8ToCp1254("dosya boyutu sınırı aşıldı");
    case EROFS: return utf8ToCp1254("salt okunur dosya sistemi");
    case EDQUOT: return utf8ToCp1254("disk kotası doldu");
    // readTextFile reports ENOENT as Missing, so this wording suits writes, where creating the
    // temporary file fails this way if its folder is absent.
    case ENOENT: return utf8ToCp1254("klasör bulunamadı");
    case ENOTDIR: return utf8ToCp1254("yoldaki bir ad klasör değil");
    case EIO: return utf8ToCp1254("okuma/yazma hatası");
    case EEXIST: return utf8ToCp1254("aynı adda başka bir şey var");
    case EPIPE: return utf8ToCp1254("okuyan taraf kapandı");
    case ENXIO: return utf8ToCp1254("aygıt bulunamadı");
    case EBADF: return utf8ToCp1254("dosya tanımlayıcısı yazmaya açık değil");
    default: return utf8ToCp1254("sistem hatası ") + std::to_string(error);
  }
}

std::string failureReason(const FileFailure& failure) {
  switch (failure.problem) {
    case FileProblem::SystemError: return errorReason(failure.error);
    case FileProblem::NotRegular: return utf8ToCp1254("düzenli bir dosya değil");
    case FileProblem::TooLarge:
      // Whole kilobytes, rounded down: the default cap of 1048576 bytes gives 1024, and a cap
      // under 1024 bytes would show 0.
      return utf8ToCp1254("dosya çok büyük (en çok ") + std::to_string(failure.limit / 1024) + " KB)";
    case FileProblem::NoFifoReader: return utf8ToCp1254("FIFO'yu okuyan yok");
  }
  // Reached only if problem holds a value outside the enumerators.
  return errorReason(failure.error);
}

std::string unreadableNamedFileMessage(const std::string& name, const std::string& reason) {
  return name + utf8ToCp1254(" okunamıyor: ") + reason + ".";
}

std::string unreadableFileMessage(const std::filesystem::path& path, const std::string& reason) {
  return unreadableNamedFileMessage(utf8ToCp1254(path.filename().string()), reason);
}

std::string unreadableFileMessage(const std::filesystem::path& path, const FileFailure& failure) {
  return unreadableFileMessage(path, failureReason(failure));
}

std::string readFailureMessage(const std::filesystem::path& path, const FileContent& content) {
  // Tested first because a Missing result carries a default FileFailure, whose errno 0 would read
  // as "sistem hatası 0".
  if (content.status == ReadStatus::Missing)
    return utf8ToCp1254(path.filename().string()) + utf8ToCp1254(" bulunamadı.");
  return unreadableFileMessage(path, content.failure);
}

}  // namespace zelvo
