#pragma once
// Saving a file safely: the new text goes to a temporary file that replaces the old one only
// when it is complete, so a failed write leaves whatever was there.
#include <functional>
#include <string>
#include <string_view>

class QIODevice;
class QString;

namespace velmot {

// Replaces the file with what `write` puts into the device it is handed; nothing changes unless
// the file opens, `write` returns true and the whole is committed. Returns whether it was. A
// name that is that of something other than a regular file (a device, a FIFO, a folder), which
// the replacement would destroy, is refused; a link to a regular file is written through. The
// new file keeps the old one's permissions and, where the writer may give them, its owner and
// group, as a shell's ">" leaves them.
bool ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Replaces the file, the path as the file system names it (UTF-8, or the bytes of an older
// encoding given on the command line), with what `write` hands to the function it is given, a
// piece at a time (false when a piece could not be written); nothing changes unless the file
// opens, `write` returns true and the whole is committed. Returns whether it was. A long output
// goes out as it is made, never held whole.
using PutBytes = std::function<bool(std::string_view)>;
bool ReplaceFileByName(const std::string& path, const std::function<bool(const PutBytes&)>& write);

// Replaces the file with the bytes, the path as the file system names it (UTF-8, or the bytes
// of an older encoding given on the command line). Returns false when it cannot be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The message of a failed write, naming the file.
std::string WriteFailedMessage(std::string_view fileName);

}  // namespace velmot
