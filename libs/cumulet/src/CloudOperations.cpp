// The account and device operations of CGetinfoManager: their request bodies, their
// exchanges and the readers of their replies.
#include "CGetinfoManager.h"

#include <tinyxml.h>

#include "platform/common/XmlParse.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

using namespace cumulet;

namespace {

// Message codes and level bases of the operations.
struct Operation
{
    int32_t code;
    Encrypt_Level base;
};
constexpr Operation kDeviceState {5020, ENCRYPT_LEVEL_0};
constexpr Operation kDevicesOfUser {5030, ENCRYPT_LEVEL_0};
constexpr Operation kRegister {5050, ENCRYPT_LEVEL_3};
constexpr Operation kChangePassword {5060, ENCRYPT_LEVEL_2};
constexpr Operation kAddDevice {5070, ENCRYPT_LEVEL_1};
constexpr Operation kChangeDevice {5090, ENCRYPT_LEVEL_2};
constexpr Operation kDeleteDevice {5100, ENCRYPT_LEVEL_2};
constexpr Operation kTestUpdate {5110, ENCRYPT_LEVEL_0};
constexpr Operation kRestorePassword {5120, ENCRYPT_LEVEL_4};
constexpr Operation kCheckUser {5130, ENCRYPT_LEVEL_0};
constexpr Operation kCopyDevice {5140, ENCRYPT_LEVEL_1};
constexpr Operation kDevicesState {5160, ENCRYPT_LEVEL_0};

constexpr int32_t kTestUpdateReply = 5111;
constexpr int kStateSilenceLimit = 5;
constexpr int kReplyUnreadable = -1;
// What the device list answers when its exchange fails: the code of an unknown account.
constexpr int kDeviceListExchangeFailed = -22;
// The longest serial a state reply can name.
constexpr size_t kMaxStateSerial = 31;

// The device list's server results that end it before its body is read.
const ServerResult kDeviceListResults[] = {{1, -21}, {2, -22}, {3, 0}};

// A text field of a caller's record, read up to its terminator and never past the field.
template <size_t N>
std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// A reply's text in a fixed field: cut to the field less one and zero-terminated.
template <size_t N>
void copyField(char (&field)[N], const char *text)
{
    const size_t length = strnlen(text, N - 1);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, N - length);
}

// The text of a named child element: the value of its first child node, empty without one.
const char *elementText(const TiXmlElement *parent, const char *name)
{
    const TiXmlElement *child = parent ? parent->FirstChildElement(name) : nullptr;
    const TiXmlNode *first = child ? child->FirstChild() : nullptr;
    return first ? first->Value() : "";
}

// The leading decimal digits of a text (0 without any), held to the int range.
int leadingNumber(const char *text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// The body after the reply header is text up to its zero, as the receive buffer holds it.
void parseReplyBody(const char *reply, TiXmlDocument *document)
{
    const char *body = reply + kReplyHeaderSize;
    parseXmlBytes(body, std::strlen(body), document);
}

TiXmlElement *addElement(TiXmlNode *parent, const char *name)
{
    return parent->InsertEndChild(TiXmlElement(name))->ToElement();
}

// An element holding one text; an empty text still gives the text node, so that the element
// prints as a start and an end tag.
void addText(TiXmlNode *parent, const char *name, const char *text)
{
    addElement(parent, name)->InsertEndChild(TiXmlText(text));
}

using Children = std::initializer_list<std::pair<const char *, const char *>>;

int printElements(RequestBody *body, const char *root, Children children)
{
    TiXmlDocument document;
    TiXmlElement *r = addElement(&document, root);
    for (const auto &child : children)
        addText(r, child.first, child.second);
    return printRequestBody(document, body);
}

bool anyNull(std::initializer_list<const void *> arguments)
{
    for (const void *a : arguments)
        if (!a)
            return true;
    return false;
}

CloudRequest rawRequest(Operation operation, const char *bytes, size_t length)
{
    CloudRequest request;
    request.msgCode = operation.code;
    request.levelBase = operation.base;
    request.body = bytes;
    request.bodyLength = length > size_t(INT_MAX) ? INT_MAX : int(length);
    request.xmlBody = false;
    return request;
}

} // namespace

int CGetinfoManager::commonOperation(int32_t msgCode, Encrypt_Level base, int built, const RequestBody &body)
{
    if (built != kCloudOk)
        return built;
    CloudReply reply;
    const int r = exchange(CloudRequest(msgCode, base, body), &reply);
    return r == kCloudOk ? paserRecvBuf(reply.data()) : r;
}

// --- Request bodies ---

int CGetinfoManager::Set_sendBuf_byUserName(RequestBody *body, const char *userName, const char *password)
{
    return printElements(body, "LoginMessage", {{"UserName", userName}, {"Password", password}});
}

int CGetinfoManager::setSendBuf_Register(RequestBody *body, const char *userName, const char *password,
                                         const char *email)
{
    return printElements(body, "RegisterMessage", {{"UserName", userName}, {"Password", password}, {"Email", email}});
}

int CGetinfoManager::setSendBuf_PswChange(RequestBody *body, const char *userName, const char *oldPassword,
                                          const char *newPassword)
{
    return printElements(body, "ChangePswMessage",
                         {{"UserName", userName}, {"OldPassword", oldPassword}, {"NewPassword", newPassword}});
}

int CGetinfoManager::setSendBuf_AddDevice(RequestBody *body, const char *userName, const char *password,
                                          const DB_DevInfo_t &device)
{
    return printElements(body, "AddDeviceMessage",
                         {{"UserName", userName},
                          {"Password", password},
                          {"Devmac", fieldText(device.Devmac).c_str()},
                          {"Devname", fieldText(device.Devname).c_str()},
                          {"Devip", fieldText(device.Devip).c_str()},
                          {"devPort", fieldText(device.devPort).c_str()},
                          {"loginName", fieldText(device.loginName).c_str()},
                          {"loginPsw", fieldText(device.loginPsw).c_str()}});
}

int CGetinfoManager::setSendBuf_ChangeDevInfo(RequestBody *body, const char *userName, const char *password,
                                              const UserInfo &device)
{
    return printElements(body, "ChangeDeviceMessage",
                         {{"UserName", userName},
                          {"Password", password},
                          {"Devmac", fieldText(device.DeviceID).c_str()},
                          {"Devname", fieldText(device.Alias).c_str()},
                          {"loginName", fieldText(device.LoginName).c_str()},
                          {"loginPsw", fieldText(device.LoginPsw).c_str()}});
}

int CGetinfoManager::setSendBuf_Delete_Dev(RequestBody *body, const char *serial, const char *userName,
                                           const char *password)
{
    return printElements(body, "DeleteDeviceMessage",
                         {{"UserName", userName}, {"Password", password}, {"Devmac", serial}});
}

int CGetinfoManager::setSendBuf_TestUpdate(RequestBody *body, const APPUpdate &application,
                                           const PicUpdate *pictures, int pictureCount)
{
    // Every picture prints to far more than one byte: such a count can never fit.
    if (pictureCount > kRequestBufferSize)
        return kCloudRequestTooLarge;
    TiXmlDocument document;
    TiXmlElement *root = addElement(&document, "UpdateMessage");
    addText(addElement(root, "AppUpdate"), "AppVision", fieldText(application.AppVision).c_str());
    TiXmlElement *pictureList = addElement(root, "PicUpdate");
    pictureList->SetAttribute("PicCount", pictureCount);
    for (int i = 0; i < pictureCount; ++i) {
        TiXmlElement *picture = addElement(pictureList, "Pic");
        addText(picture, "PicName", fieldText(pictures[i].PicName).c_str());
        addText(picture, "PicTime", fieldText(pictures[i].PicTime).c_str());
    }
    return printRequestBody(document, body);
}

int CGetinfoManager::setSendBuf_PswRestore(RequestBody *body, const char *userName, const char *newPassword)
{
    return printElements(body, "RestorePswMessage", {{"UserName", userName}, {"NewPassword", newPassword}});
}

int CGetinfoManager::setSendBuf_CheckUser(RequestBody *body, const char *userName)
{
    return printElements(body, "CheckUserMessage", {{"UserName", userName}});
}

int CGetinfoManager::setSendBuf_Copy_DevInfo(RequestBody *body, const char *serial, const char *sourceUser,
                                             const char *destinationUser, const char *deviceName)
{
    return printElements(body, "CopyDevInfoMessage",
                         {{"SrcUser", sourceUser}, {"DestUser", destinationUser}, {"Devmac", serial},
                          {"DevName", deviceName}});
}

void CGetinfoManager::Set_SendBuf_GetDeviceState(RequestBody *body, const char *const *serials, int count)
{
    char *bytes = body->bytes.data();
    const size_t room = body->bytes.size();
    writeInt32(bytes, count);
    size_t used = sizeof(int32_t);
    // The count stays the caller's even when later serials do not fit.
    for (int i = 0; i < count; ++i) {
        const size_t length = std::strlen(serials[i]);
        if (length + 2 > room - used)
            break;
        std::memcpy(bytes + used, serials[i], length);
        std::memcpy(bytes + used + length, "**", 2);
        used += length + 2;
    }
    body->length = int(used);
}

// --- Reply readers ---

int CGetinfoManager::Trans_GetDeviceState(const char *reply)
{
    const char *mark = std::strstr(reply + kReplyHeaderSize, "**");
    if (!mark)
        return kReplyUnreadable;
    return mark[2] == '0' ? 0 : 1;
}

int CGetinfoManager::TransToInfo_By_UserName(const char *reply, UserInfo *devices)
{
    CloudReplyHeader header;
    readReplyHeader(reply, &header);
    for (const ServerResult &r : kDeviceListResults)
        if (header.Result == r.result)
            return r.code;

    TiXmlDocument document;
    parseReplyBody(reply, &document);
    const TiXmlElement *root = document.RootElement();
    if (!root)
        return kReplyUnreadable;

    // Gathered apart, so that a bad entry leaves the caller's list as it was.
    UserInfo found[kMaxDevices];
    WipeOnExit wipeFound(found, sizeof(found));
    std::memset(found, 0, sizeof(found));
    int count = 0;
    for (const TiXmlElement *device = root->FirstChildElement("Device"); device && count < kMaxDevices;
         device = device->NextSiblingElement("Device")) {
        if (!device->FirstChildElement("LoginName"))
            return kReplyUnreadable;
        UserInfo &entry = found[count++];
        copyField(entry.DeviceID, elementText(device, "DeviceID"));
        copyField(entry.Alias, elementText(device, "Alias"));
        copyField(entry.LoginName, elementText(device, "LoginName"));
        copyField(entry.LoginPsw, elementText(device, "LoginPsw"));
    }
    std::memcpy(devices, found, sizeof(UserInfo) * size_t(count));
    return count;
}

int CGetinfoManager::Trans_TestUpdate(const char *reply, APPUpdate *application, PicUpdate *pictures,
                                      int pictureCount)
{
    CloudReplyHeader header;
    readReplyHeader(reply, &header);
    if (header.MsgCode != kTestUpdateReply)
        return kCloudUnexpectedReply;

    TiXmlDocument document;
    parseReplyBody(reply, &document);
    const TiXmlElement *message = document.FirstChildElement("UpdateMessage");
    const TiXmlElement *app = message ? message->FirstChildElement("AppUpdate") : nullptr;
    if (leadingNumber(elementText(app, "AppSignUpdate")) != 0) {
        application->AppSignUpdate = 1;
        copyField(application->AppVision, elementText(app, "AppVision"));
        copyField(application->AppDownPath, elementText(app, "AppDownPath"));
        copyField(application->AppUpdateTip, elementText(app, "AppUpdateTip"));
        for (char &c : application->AppUpdateTip)
            if (c == ';')
                c = '\n';
    } else {
        application->AppSignUpdate = 0;
    }

    const TiXmlElement *list = message ? message->FirstChildElement("PicUpdate") : nullptr;
    const TiXmlAttribute *first = list ? list->FirstAttribute() : nullptr;
    const int listed = first ? leadingNumber(first->Value()) : 0;
    int i = 0;
    for (const TiXmlElement *pic = list ? list->FirstChildElement("Pic") : nullptr;
         pic && i < listed && i < pictureCount; pic = pic->NextSiblingElement("Pic"), ++i) {
        PicUpdate &picture = pictures[i];
        copyField(picture.PicName, elementText(pic, "PicName"));
        if (leadingNumber(elementText(pic, "PicSignUpdate")) != 0) {
            picture.PicSignUpdate = 1;
            copyField(picture.PicTime, elementText(pic, "PicTime"));
            copyField(picture.PicDownPath, elementText(pic, "PicDownPath"));
        } else {
            picture.PicSignUpdate = 0;
        }
    }
    return kCloudOk;
}

int CGetinfoManager::Trans_GetDevicesState(const char *reply, const char *const *serials, int count, char *states)
{
    CloudReplyHeader header;
    readReplyHeader(reply, &header);
    if (header.Type != kReplyType || header.Length < 1)
        return kReplyUnreadable;

    // Entries back to back: serial, "**", the state character, a separating byte.
    const char *entry = reply + kReplyHeaderSize;
    for (int i = 0; i < count && *entry; ++i) {
        const char *mark = std::strstr(entry, "**");
        if (!mark || !mark[2])
            break;
        const size_t length = size_t(std::strchr(entry, '*') - entry);
        if (length <= kMaxStateSerial) {
            for (int j = 0; j < count; ++j) {
                if (std::strncmp(serials[j], entry, length) == 0 && serials[j][length] == '\0') {
                    states[j] = mark[2];
                    break;
                }
            }
        }
        entry = mark[3] ? mark + 4 : mark + 3;
    }
    return kCloudOk;
}

// --- Operations ---

int CGetinfoManager::GetDeviceState(const char *serial, const char * /*spare1*/, const char * /*spare2*/)
{
    if (!serial)
        return kCloudNullText;
    CloudReply reply;
    const int r = exchange(rawRequest(kDeviceState, serial, std::strlen(serial)), &reply);
    return r == kCloudOk ? Trans_GetDeviceState(reply.data()) : r;
}

int CGetinfoManager::GetDevice_By_UserName(UserInfo *devices, const char *userName, const char *password)
{
    if (anyNull({devices, userName, password}))
        return kCloudNullText;
    RequestBody body;
    const int built = Set_sendBuf_byUserName(&body, userName, password);
    if (built != kCloudOk)
        return built;
    CloudReply reply;
    const int r = exchange(CloudRequest(kDevicesOfUser.code, kDevicesOfUser.base, body), &reply);
    if (r == kCloudHandshakeFailed || r == kCloudRequestTooLarge)
        return r;
    if (r != kCloudOk)
        return kDeviceListExchangeFailed;
    return TransToInfo_By_UserName(reply.data(), devices);
}

int CGetinfoManager::User_Register(const char *userName, const char *password, const char *email)
{
    if (anyNull({userName, password, email}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_Register(&body, userName, password, email);
    return commonOperation(kRegister.code, kRegister.base, built, body);
}

int CGetinfoManager::Psw_Change(const char *userName, const char *oldPassword, const char *newPassword)
{
    if (anyNull({userName, oldPassword, newPassword}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_PswChange(&body, userName, oldPassword, newPassword);
    return commonOperation(kChangePassword.code, kChangePassword.base, built, body);
}

int CGetinfoManager::add_Device(const DB_DevInfo_t &device, const char *userName, const char *password)
{
    if (anyNull({userName, password}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_AddDevice(&body, userName, password, device);
    return commonOperation(kAddDevice.code, kAddDevice.base, built, body);
}

int CGetinfoManager::ChangeDevInfo(const UserInfo *device, const char *userName, const char *password)
{
    if (anyNull({device, userName, password}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_ChangeDevInfo(&body, userName, password, *device);
    return commonOperation(kChangeDevice.code, kChangeDevice.base, built, body);
}

int CGetinfoManager::Delete_Dev(const char *serial, const char *userName, const char *password)
{
    if (anyNull({serial, userName, password}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_Delete_Dev(&body, serial, userName, password);
    return commonOperation(kDeleteDevice.code, kDeleteDevice.base, built, body);
}

int CGetinfoManager::TestUpdate(APPUpdate *application, PicUpdate *pictures, int pictureCount)
{
    if (!application || (pictureCount > 0 && !pictures))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_TestUpdate(&body, *application, pictures, pictureCount);
    if (built != kCloudOk)
        return built;
    CloudReply reply;
    const int r = exchange(CloudRequest(kTestUpdate.code, kTestUpdate.base, body), &reply);
    return r == kCloudOk ? Trans_TestUpdate(reply.data(), application, pictures, pictureCount) : r;
}

int CGetinfoManager::Psw_Restore(const char *userName, const char *newPassword)
{
    if (anyNull({userName, newPassword}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_PswRestore(&body, userName, newPassword);
    return commonOperation(kRestorePassword.code, kRestorePassword.base, built, body);
}

int CGetinfoManager::User_Check(const char *userName)
{
    if (!userName)
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_CheckUser(&body, userName);
    return commonOperation(kCheckUser.code, kCheckUser.base, built, body);
}

int CGetinfoManager::CopyDeviceInfo(const char *serial, const char *sourceUser, const char *destinationUser,
                                    const char *deviceName)
{
    if (anyNull({serial, sourceUser, destinationUser, deviceName}))
        return kCloudNullText;
    RequestBody body;
    const int built = setSendBuf_Copy_DevInfo(&body, serial, sourceUser, destinationUser, deviceName);
    return commonOperation(kCopyDevice.code, kCopyDevice.base, built, body);
}

int CGetinfoManager::GetDevicesState(const char *const *serials, int count, char *states, const char * /*spare1*/,
                                     const char * /*spare2*/)
{
    if (count > 0 && (!serials || !states))
        return kCloudNullText;
    for (int i = 0; i < count; ++i)
        if (!serials[i])
            return kCloudNullText;

    // The serials that do not fit are left out, so this frame always fits its buffer.
    RequestBody body(kStateRequestBufferSize - kMsgHeaderSize);
    Set_SendBuf_GetDeviceState(&body, serials, count);
    CloudRequest request(kDevicesState.code, kDevicesState.base, body, false);
    request.bufferSize = kStateRequestBufferSize;
    request.silenceLimit = kStateSilenceLimit;

    ENCRYPT_PACKET packet;
    std::memset(&packet, 0, sizeof(packet));
    if (handshake(kDevicesState.base, &packet) != kCloudOk)
        return kCloudHandshakeFailed;
    if (count > 0)
        std::memset(states, 0xFF, size_t(count));
    CloudReply reply;
    const int r = sendRequest(request, packet, &reply);
    return r == kCloudOk ? Trans_GetDevicesState(reply.data(), serials, count, states) : r;
}
