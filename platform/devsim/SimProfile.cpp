/*
 * Reads a device's profile line by line into the fields of SimProfile and later lays the
 * configured values over a record. In read, a section line decides how the lines after it are
 * understood, and the first malformed line ends the reading with its path, number and reason.
 * Limits that depend on several lines, such as the sum of the channels, are checked after the last
 * line. apply relies on offsets that read has already held against the size of the type, and
 * changes only the record it is given.
 */
#include "SimProfile.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

#include "ConfigTypes.h"
#include "DeviceConfigRecords.h"

namespace {

constexpr int MaxDeviceType = 3;

// Commas count as blanks and runs of blanks as one, so "1, 2,,3" gives three words. An empty text
// gives one empty word, which number refuses, so a list without entries is an error.
QList<QByteArray> words(const QByteArray &text)
{
    QByteArray spaced = text;
    spaced.replace(',', ' ');
    return spaced.simplified().split(' ');
}

// Base 0 lets the prefix choose the notation: 0x10 is 16 and 010 is 8. The output is written even
// when the result is false, so it counts only after a true result.
bool number(const QByteArray &word, qint64 low, qint64 high, qint64 *value)
{
    bool ok = false;
    *value = word.toLongLong(&ok, 0);
    return ok && *value >= low && *value <= high;
}

// Lowest byte first, whatever the host's order: 0x1234 in two bytes gives 34 12. The cast makes a
// negative value its two's complement, so -1 in four bytes gives ff ff ff ff.
QByteArray littleEndian(qint64 value, int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((quint64(value) >> (8 * i)) & 0xff);
    return out;
}

// "<kind> <value>": i32, i16, u8, hex (bytes as hexadecimal digits) or text (the rest of the
// line, with its terminating zero).
bool valueBytes(const QByteArray &kind, const QByteArray &rest, QByteArray *bytes, QString *why)
{
    // When the result is false only the reason counts; the hex branch has already written to the
    // bytes before it checks them.
    qint64 v = 0;
    if (kind == "i32") {
        // The range joins the signed and the unsigned one, so -1 and 4294967295 are both taken and
        // give the same four bytes. The two shorter kinds do the same with their widths.
        if (!number(rest.trimmed(), -2147483648LL, 4294967295LL, &v)) {
            *why = QStringLiteral("i32 needs a 32-bit integer");
            return false;
        }
        *bytes = littleEndian(v, 4);
    } else if (kind == "i16") {
        if (!number(rest.trimmed(), -32768, 65535, &v)) {
            *why = QStringLiteral("i16 needs a 16-bit integer");
            return false;
        }
        *bytes = littleEndian(v, 2);
    } else if (kind == "u8") {
        if (!number(rest.trimmed(), -128, 255, &v)) {
            *why = QStringLiteral("u8 needs a byte");
            return false;
        }
        *bytes = littleEndian(v, 1);
    } else if (kind == "hex") {
        const QByteArray digits = rest.simplified().replace(' ', QByteArray());
        *bytes = QByteArray::fromHex(digits);
        // fromHex skips characters that are not hexadecimal digits, so the bytes are turned back
        // and compared: "12zz" would come back as "12" and is refused. toHex writes lower case,
        // hence the lowering of the input.
        if (digits.isEmpty() || digits.size() % 2 != 0 || bytes->toHex() != digits.toLower()) {
            *why = QStringLiteral("hex needs pairs of hexadecimal digits");
            return false;
        }
    } else if (kind == "text") {
        *bytes = rest.trimmed() + '\0';
    } else {
        *why = QStringLiteral("the kind is i32, i16, u8, hex or text");
        return false;
    }
    return true;
}

} // namespace

// A path with no file counts as success and leaves every field at its default. After a failure the
// fields keep what was read before the bad line. maxChannels bounds the channel numbers, which
// start at 0, and devices bounds the device numbers, which start at 1.
bool SimProfile::read(const QString &path, int maxChannels, int devices, QString *error)
{
    *this = SimProfile();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    present = true;
    QByteArray section;
    int lineNumber = 0;
    // Returns false so that a caller can write the message and leave in one statement. It sees the
    // line number by reference and so names the line being read, or the last line for the checks
    // after the loop.
    const auto fail = [&](const QString &why) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(why);
        return false;
    };
    while (!file.atEnd()) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the file.
        ++lineNumber;
        const QByteArray line = file.readLine().trimmed();
        // Only a whole line can be a comment; a # further along belongs to the value.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (section != "device" && section != "ability" && section != "values" && section != "network"
                && section != "digital" && section != "fisheye")
                return fail(QStringLiteral("unknown section [%1]").arg(QString::fromLatin1(section)));
            continue;
        }
        qint64 v = 0;
        if (section == "values") {
            // type channel offset kind value
            const QList<QByteArray> head = line.simplified().split(' ');
            // More than five words are allowed, since hex and text values may hold blanks.
            if (head.size() < 5)
                return fail(QStringLiteral("a value is: type channel offset kind value"));
            SimRecordValue value;
            // A word that is no number and a number without a known type both end as a null entry
            // and share one message.
            const Tulmo_ConfigType *entry = number(head[0], 0, 100000, &v) ? Tulmo_FindConfigType(int(v)) : nullptr;
            if (!entry)
                return fail(QStringLiteral("no configuration type %1").arg(QString::fromLatin1(head[0])));
            // Has to be taken before the next call of number overwrites v.
            value.type = int(v);
            if (head[1] == "*")
                value.channel = AnyChannel;
            else if (number(head[1], -1, maxChannels - 1, &v))
                value.channel = int(v);
            else
                return fail(QStringLiteral("the channel is -1, * or 0 to %1").arg(maxChannels - 1));
            // Checks only the first byte; whether the value fits to its end is known once its
            // bytes are there.
            if (!number(head[2], 0, entry->size - 1, &v))
                return fail(QStringLiteral("offset %1 lies outside type %2's %3 bytes")
                                .arg(QString::fromLatin1(head[2]))
                                .arg(value.type)
                                .arg(entry->size));
            value.offset = int(v);
            // The value is what follows the kind, spaces and all.
            const QByteArray simplified = line.simplified();
            // Steps over four blanks, which the check for five words guarantees. In "72 0 16 text
            // North" the position goes 3, 5, 8, 13, where North begins.
            int at = 0;
            for (int i = 0; i < 4; ++i)
                at = simplified.indexOf(' ', at) + 1;
            QString why;
            if (!valueBytes(head[3], simplified.mid(at), &value.bytes, &why))
                return fail(why);
            // The terminating zero of a text counts too, so "abc" needs four bytes from its
            // offset.
            if (value.offset + value.bytes.size() > entry->size)
                return fail(QStringLiteral("the value runs past type %1's %2 bytes").arg(value.type).arg(entry->size));
            values.append(value);
            continue;
        }
        // The first equals sign splits the line, so a password may hold further ones.
        const int equals = line.indexOf('=');
        if (equals < 0)
            return fail(QStringLiteral("expected key = value"));
        const QByteArray key = line.left(equals).trimmed().toLower();
        const QByteArray text = line.mid(equals + 1).trimmed();
        if (section == "device") {
            // Changes the field only when the number is in range; a false result leads to the
            // common message below.
            const auto count = [&](int *field, qint64 low, qint64 high) {
                if (!number(text, low, high, &v))
                    return false;
                *field = int(v);
                return true;
            };
            bool ok = true;
            if (key == "type")
                ok = count(&deviceType, 0, MaxDeviceType);
            else if (key == "analog")
                ok = count(&analogChannels, 0, maxChannels);
            else if (key == "digital")
                ok = count(&digitalChannels, 0, maxChannels);
            else if (key == "alarm-in")
                ok = count(&alarmInputs, 0, 256);
            else if (key == "alarm-out")
                ok = count(&alarmOutputs, 0, 256);
            else if (key == "protocol")
                ok = count(&searchProtocol, 0, 65535);
            else if (key == "serial") {
                serial = text;
                ok = !serial.isEmpty() && serial.size() < 64;
            } else if (key == "user")
                user = text;
            else if (key == "password") {
                password = text;
                // Tells an empty password that was given from no password line at all.
                hasPassword = true;
            } else
                return fail(QStringLiteral("unknown key %1").arg(QString::fromLatin1(key)));
            if (!ok)
                return fail(QStringLiteral("%1 is out of range").arg(QString::fromLatin1(key)));
        } else if (section == "ability") {
            if (key != "set" && key != "clear")
                return fail(QStringLiteral("ability lines are set = ... or clear = ..."));
            // Several lines of the same key add up, since each word is appended.
            for (const QByteArray &word : words(text)) {
                if (!number(word, 0, int(sizeof(SDK_SystemFunction)) - 1, &v))
                    return fail(QStringLiteral("ability bytes are 0 to %1").arg(sizeof(SDK_SystemFunction) - 1));
                (key == "set" ? abilitySet : abilityClear).append(int(v));
            }
        } else if (section == "network") {
            if (key != "devices")
                return fail(QStringLiteral("the network line is devices = ..."));
            for (const QByteArray &word : words(text)) {
                if (!number(word, 1, devices, &v))
                    return fail(QStringLiteral("devices are 1 to %1").arg(devices));
                network.append(int(v));
            }
        } else if (section == "digital") {
            const QList<QByteArray> target = words(text);
            qint64 device = 0, remote = 0;
            if (!number(key, 0, maxChannels - 1, &v) || target.size() != 2 || !number(target[0], 1, devices, &device)
                || !number(target[1], 0, maxChannels - 1, &remote))
                return fail(QStringLiteral("a digital channel line is: channel = device remote-channel"));
            // A second line for the same channel replaces the first. In "3 = 2 0" digital channel
            // 3 leads to channel 0 of device 2.
            digitalLogins.insert(int(v), {int(device), int(remote)});
        } else if (section == "fisheye") {
            // channel = type mount shape [centre-x centre-y radius]
            const QList<QByteArray> lens = words(text);
            // With three words the last three stay -1, the centred lens circle.
            qint64 n[6] = {1, 0, 0, -1, -1, -1};
            const qint64 high[6] = {255, 3, 10, 8192, 8192, 8192};
            bool ok = number(key, 0, maxChannels - 1, &v) && (lens.size() == 3 || lens.size() == 6);
            // Stops at the first bad word. The type starts at 1, the other numbers at 0, so -1
            // cannot be written out for the centre or the radius.
            for (int i = 0; ok && i < lens.size(); ++i)
                ok = number(lens[i], i == 0 ? 1 : 0, high[i], &n[i]);
            if (!ok || (lens.size() == 6 && n[5] < 8))
                return fail(QStringLiteral("a fisheye line is: channel = type mount shape [centre-x centre-y radius]"));
            fishEyes.insert(int(v), {int(n[0]), int(n[1]), int(n[2]), int(n[3]), int(n[4]), int(n[5])});
        } else {
            return fail(QStringLiteral("a line before any section"));
        }
    }
    // An analog count that was not given is -1 and must not lower the sum, so it counts as 0 here.
    const int analog = analogChannels < 0 ? 0 : analogChannels;
    if (analog + digitalChannels > maxChannels)
        return fail(QStringLiteral("analog and digital channels together exceed %1").arg(maxChannels));
    // Checked at the end because the digital count may stand after the channel lines. With a count
    // of 4 the channels 0 to 3 pass.
    for (auto it = digitalLogins.cbegin(); it != digitalLogins.cend(); ++it) {
        if (it.key() >= digitalChannels)
            return fail(QStringLiteral("digital channel %1 of %2").arg(it.key()).arg(digitalChannels));
    }
    return true;
}

// Values go in the order of the file, so the later of two overlapping ones wins. A value for
// channel -1 matches only a call with -1, not every channel.
void SimProfile::apply(int type, int channel, QByteArray *record) const
{
    for (const SimRecordValue &value : values) {
        if (value.type != type || (value.channel != AnyChannel && value.channel != channel))
            continue;
        // The record may be shorter than the size read checked against; a value that does not fit
        // as a whole is then left out.
        if (value.offset + value.bytes.size() <= record->size())
            std::memcpy(record->data() + value.offset, value.bytes.constData(), size_t(value.bytes.size()));
    }
}
