#pragma once
// The wire format of automation calls between the programs of the suite: a client (lidrano)
// calls an operation of a server object (vostira's or domelta's clsSerwer) with an ordered
// list of values and waits for its result. Client and server are local programs of one user.
//
// Connection. The server listens on the local socket SocketName(program) (client.h), in a
// folder of the user's alone (userfolder.h). One connection is one server object: the client
// creates the object by connecting, makes its calls one at a time, and releases the object by
// closing the connection; a connection closed before its first call (a look whether a server
// runs) released nothing. Before it writes anything the client makes sure that the peer runs
// under its own user id. A client that finds no server takes the start lock (StartLockName),
// starts the server program with the single argument "-Embedding" unless another client has,
// and connects again until the server listens; a server does not end while a client holds
// that lock.
//
// Frames. Each message is a frame: 4 bytes holding the length N of the rest (unsigned 32-bit,
// big-endian, at most MaxFrameBytes), then N bytes holding one CBOR data item (RFC 8949), a map
// with text keys:
//   call     {"v": 1, "class": "clsSerwer", "method": "WystawPrzelew", "params": [value, ...],
//             "progress": true}
//   reply    {"v": 1, "result": value}
//   error    {"v": 1, "error": {"number": 429, "description": "..."}}
//   progress {"v": 1, "progress": "user"}  or  {"v": 1, "progress": "work"}
// The server answers every call with exactly one reply or error, in the order of the calls.
// "params" is the ordered parameter list: params[0] is item 1 of the collection the operation
// reads by position. An error carries the VB or Jet error number the operation raised.
//
// Progress. A call that carries "progress": true may be preceded by progress frames before its
// reply: "user" when the server program has started to wait on its own user (a modal window of
// it is open while the call runs), "work" when that wait has ended and the call goes on. A call
// without the key (as older clients send it) gets no progress frame; a server that does not know
// the key ignores it, as it ignores every key it does not know.
//
// Refusal. A server that cannot take a connection (too many clients, no file handle left)
// writes one error frame (ErrServerUnavailable) and closes the connection once the client's
// first call has come: the client reads the error as the answer to that call.
//
// Values. A value is a VB Variant, written as a CBOR array [type, payload] with VB's VarType
// numbers:
//   [0] Empty               [1] Null
//   [2, integer] Integer    16-bit          [3, integer] Long     32-bit
//   [4, float] Single                       [5, float] Double
//   [6, integer] Currency   in ten-thousandths: 1234,50 zł is [6, 12345000]
//   [7, float] Date         VB's serial day: 30-12-1899 is 0.0, the fraction is the time of day
//   [8, text] String        [11, bool] Boolean                    [17, integer] Byte
// A value out of its type's range, or of a type not listed, is malformed.
#include "platform/vb/variant.h"
#include <QByteArray>
#include <QCborValue>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace automation {

constexpr int ProtocolVersion = 1;
// The largest message: a call is a few texts and numbers, so a megabyte leaves room enough, and
// it is also what the server holds of one client's half-received frame.
constexpr std::uint32_t MaxFrameBytes = 1024u * 1024u;

// VB's "ActiveX component can't create object": no server answers and none could be started.
constexpr int ErrCantCreateObject = 429;
// VB's "The remote server machine does not exist or is unavailable": the connection broke or
// the answer did not come.
constexpr int ErrServerUnavailable = 462;
// VB's "Permission denied", as when the system refuses access to a server: the user has no
// folder of the user's alone for the socket, or a program of another user holds it.
constexpr int ErrPermissionDenied = 70;

QCborValue EncodeValue(const vb::Variant &value);
// Null when the value is malformed.
std::optional<vb::Variant> DecodeValue(const QCborValue &value);

struct Call {
    QString className;
    QString method;
    std::vector<vb::Variant> params;
    bool progress = false;      // the caller reads progress frames
};

struct Reply {
    vb::Variant result;
    int errorNumber = 0;        // 0: the call succeeded
    QString errorDescription;
    bool failed() const { return errorNumber != 0; }
};

// Whole frames (length prefix and CBOR map).
QByteArray EncodeCall(const Call &call);
QByteArray EncodeReply(const Reply &reply);
// The CBOR body of a frame; null when it is not a well-formed message of its kind.
std::optional<Call> DecodeCall(const QByteArray &body);
std::optional<Reply> DecodeReply(const QByteArray &body);

// A progress frame: whether the server program now waits on its user.
QByteArray EncodeProgress(bool waitsOnUser);
// Null when the body is not a progress message.
std::optional<bool> DecodeProgress(const QByteArray &body);

// Collects the bytes read from a connection and hands out the bodies of whole frames.
class FrameReader {
public:
    void Append(const QByteArray &bytes) { buffer_.append(bytes); }
    // Bytes held: a half-received frame, or whole ones not yet taken.
    qsizetype Buffered() const { return buffer_.size(); }
    // The next whole frame's body, or null while it is incomplete. A length above
    // MaxFrameBytes breaks the reader: the connection is to be closed.
    std::optional<QByteArray> Next();
    bool Broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

} // namespace automation
