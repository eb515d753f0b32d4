// The client's reading of a device's login challenge, through CClientLogin's public entry (the
// check, then the proof from the password key), with challenges of three makes: raw bytes; fields
// of the input signed with a device key the harness holds (or with the signature damaged); and
// the device side's own challenge with one byte of the input changed. Against nothing pinned, the
// device as pinned, or another device's key: whatever is accepted must be signed by the pinned
// key with the pinned salt and no lower work (or anything before a pin), and ask for a work factor
// in range; an undamaged challenge of the device side leads to a proof that side accepts and a
// confirmed login.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <climits>
#include <cstdint>

#include "CClientLogin.h"
#include "CDeviceLogin.h"
#include "FuzzSupport.h"
#include "LinkProtocol.h"

namespace {

const QByteArray kUser = "admin";
const QByteArray kPassword = "pw";

// What the harness keeps for the whole run: two device keys, one account, and its password key,
// which the client's key cache is given so that accepted challenges cost no derivation.
struct Device
{
    QByteArray hostPrivate, hostPublic;
    QByteArray otherPrivate, otherPublic;
    tlink::Verifier account;
    QByteArray passwordKey;

    Device()
    {
        if (!tlink::hostKeyPair(&hostPrivate, &hostPublic) || !tlink::hostKeyPair(&otherPrivate, &otherPublic))
            std::abort();
        account = tlink::Verifier::fromPassword(kPassword);
        passwordKey = tlink::passwordKey(kPassword, account.salt, account.work);
        if (account.key.isEmpty() || passwordKey.isEmpty())
            std::abort();
    }
};

Device &device()
{
    static Device d;
    return d;
}

QByteArray sized(FuzzedDataProvider &input, int size)
{
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return QByteArray::fromStdString(input.ConsumeBytesAsString(size_t(size)));
    case 1:
        return QByteArray::fromStdString(input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 80)));
    default:
        return tlink::randomBytes(size);
    }
}

// One byte of the bytes changed, somewhere the input says.
void damage(FuzzedDataProvider &input, QByteArray *bytes)
{
    char *byte = bytes->data() + input.ConsumeIntegralInRange<int>(0, bytes->size() - 1);
    *byte = char(*byte ^ input.ConsumeIntegralInRange<int>(1, 255));
}

// The ends of the range and beyond it, or any number.
int workOf(FuzzedDataProvider &input)
{
    const int picks[] = {device().account.work, tlink::MinWork - 1, tlink::MinWork, tlink::MaxWork, tlink::MaxWork + 1,
                         0, -1, INT_MIN, INT_MAX};
    return input.ConsumeBool() ? picks[input.ConsumeIntegralInRange<int>(0, 8)] : input.ConsumeIntegral<int>();
}

// The key cache is given the challenge's salt and work: a derivation per input (any salt of the
// input) would run a few inputs a second.
QByteArray signedChallenge(FuzzedDataProvider &input, const CDeviceLogin::Start &start, const QByteArray &hostPrivate,
                           CClientLogin::KeyCache *cache)
{
    tlink::Handshake h;
    h.user = start.user;
    h.clientNonce = start.clientNonce;
    h.clientPublic = start.clientPublic;
    h.nonce = sized(input, tlink::NonceSize);
    QByteArray secret;
    if (input.ConsumeBool()) {
        if (!tlink::ephemeralKeyPair(&secret, &h.devicePublic))
            std::abort();
    } else {
        h.devicePublic = sized(input, tlink::PublicKeySize);
    }
    h.salt = input.ConsumeBool() ? device().account.salt : sized(input, tlink::SaltSize);
    h.work = workOf(input);
    h.hostKey = tlink::hostPublicKey(hostPrivate);
    cache->salt = h.salt;
    cache->work = h.work;
    QByteArray signature = tlink::signHandshake(hostPrivate, h);
    if (input.ConsumeBool() && !signature.isEmpty())
        damage(input, &signature);
    return CDeviceLogin::challengePayload(h, signature) + QByteArray::fromStdString(input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 16)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::test::quietMessages();
    device();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Device &d = device();
    // Nothing pinned, the device as pinned (its salt forgotten at times, as pins made before salts
    // were), or another device's key.
    const int pinned = input.ConsumeIntegralInRange<int>(0, 3);
    tlink::DevicePin pin;
    if (pinned == 1 || pinned == 2)
        pin = {d.hostPublic, kUser, pinned == 1 ? d.account.salt : QByteArray(), d.account.work};
    else if (pinned == 3)
        pin = {d.otherPublic, kUser, d.account.salt, d.account.work};
    const bool signedByOther = input.ConsumeBool();
    CClientLogin::KeyCache cache{d.account.salt, d.account.work, d.passwordKey};
    CClientLogin login(kUser, kPassword, pin, &cache);

    CPayloadReader startReader(login.startPayload());
    CDeviceLogin::Start start;
    if (!CDeviceLogin::readStart(startReader, &start))
        __builtin_trap();

    CDeviceLogin deviceSide;
    QByteArray challenge;
    const int make = input.ConsumeIntegralInRange<int>(0, 2);
    bool untouched = false;
    if (make == 0) {
        challenge = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    } else if (make == 1) {
        challenge = signedChallenge(input, start, signedByOther ? d.otherPrivate : d.hostPrivate, &cache);
    } else {
        challenge = deviceSide.challenge(start, d.account, signedByOther ? d.otherPrivate : d.hostPrivate);
        if (challenge.isEmpty())
            std::abort();
        untouched = !input.ConsumeBool();
        if (!untouched)
            damage(input, &challenge);
    }

    CPayloadReader reader(challenge);
    const CClientLogin::Challenge result = login.check(reader);
    const QByteArray signer = signedByOther ? d.otherPublic : d.hostPublic;
    const bool pinFits = pin.hostKey.isEmpty() || pin.hostKey == signer;
    if (result != CClientLogin::Accepted) {
        if (make == 2 && untouched && pinFits)
            __builtin_trap(); // the device's own challenge refused
        return 0;
    }
    if (login.hostKey().size() != tlink::HostKeySize || login.work() < tlink::MinWork || login.work() > tlink::MaxWork)
        __builtin_trap();
    if (!pin.hostKey.isEmpty()
        && (login.hostKey() != pin.hostKey || (!pin.salt.isEmpty() && login.salt() != pin.salt)
            || login.work() < pin.work))
        __builtin_trap(); // accepted against the pin
    if (make == 1 && login.hostKey() != signer)
        __builtin_trap(); // accepted under a key that did not sign it
    const QByteArray key = login.cachedKey();
    if (key.isEmpty())
        __builtin_trap(); // the cache holds the key of every challenge made here
    if (!login.prove(key) || login.proofPayload().isEmpty())
        return 0;

    std::unique_ptr<CFrameSeal> proofSeal = login.takeProofSeal();
    if (!proofSeal)
        __builtin_trap();
    if (make != 2 || !untouched)
        return 0;
    CPayloadReader proof(login.proofPayload());
    if (!deviceSide.accept(proof))
        __builtin_trap(); // the right password's proof refused
    const quint32 session = 7;
    CPayloadReader confirmation(deviceSide.confirmation(session));
    if (!login.confirm(confirmation, session) || !login.takeSeal())
        __builtin_trap();
    return 0;
}
