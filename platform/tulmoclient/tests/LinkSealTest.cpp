// The device link's keys and sealed frames, without a socket: what both sides derive from one
// login, and what the receiving side refuses.
#include <QVector>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "CClientLogin.h"
#include "CDeviceLogin.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "LinkAuth.h"

namespace {

QByteArray keyBytes(const unsigned char *key)
{
    // Given with its length, since a key may contain zero bytes.
    return QByteArray(reinterpret_cast<const char *>(key), tlink::KeySize);
}

// Takes one frame from bytes; false when the stream is malformed or incomplete.
bool decode(const QByteArray &bytes, LinkFrame *frame);

// A device key for the tests, made once.
const QByteArray &testHostKey()
{
    // Made on first use and then kept, because the pins in the tests compare with it across
    // several logins. The public half is dropped here; hostPublicKey() derives it again from the
    // secret.
    static const QByteArray key = [] {
        QByteArray secret, open;
        tlink::hostKeyPair(&secret, &open);
        return secret;
    }();
    return key;
}

// The salt of the test device's account, so that a client can have it pinned.
const QByteArray TestSalt("0123456789abcdef");

// The account of a device, at the least work a client takes.
tlink::Verifier account(const QByteArray &password)
{
    return tlink::Verifier::fromPassword(password, TestSalt, tlink::MinWork);
}

// The fields of a challenge, to change one and send it on.
struct ChallengeFields
{
    QByteArray nonce, devicePublic, salt, hostKey, signature;
    qint32 work = 0;

    // Reads the fields in the order in which payload() writes them. The two must change together,
    // or a challenge would no longer survive the trip through this struct unaltered.
    explicit ChallengeFields(const QByteArray &payload)
    {
        CPayloadReader in(payload);
        nonce = in.bytes(64);
        devicePublic = in.bytes(64);
        salt = in.bytes(64);
        work = in.i32();
        hostKey = in.bytes(64);
        signature = in.bytes(128);
    }
    QByteArray payload() const
    {
        return CPayloadWriter().bytes(nonce).bytes(devicePublic).bytes(salt).i32(work).bytes(hostKey).bytes(signature).data();
    }
    // Signs again with `key` what the client will read, as one holding that key would.
    void resign(const QByteArray &key, const QByteArray &clientStart)
    {
        // The signature covers the client's side as well: user, nonce and public key are taken
        // from its start message. A signature made for one login therefore does not fit another.
        CPayloadReader start(clientStart);
        tlink::Handshake h;
        h.user = start.bytes(tlink::MaxUser);
        h.clientNonce = start.bytes(tlink::ClientNonceSize);
        h.clientPublic = start.bytes(tlink::PublicKeySize);
        h.nonce = nonce;
        h.devicePublic = devicePublic;
        h.salt = salt;
        h.work = work;
        // Set in the handshake and in the fields at once, before signing, so that the key sent is
        // also the key under the signature.
        h.hostKey = hostKey = tlink::hostPublicKey(key);
        signature = tlink::signHandshake(key, h);
    }
};

// Both ends of one login run in memory, as the client and a device would run it; `change` may
// alter the challenge on its way to the client.
struct Login
{
    CClientLogin client;
    CDeviceLogin device;
    // Stays at Malformed when the constructor returns before the client has judged a challenge.
    CClientLogin::Challenge verdict = CClientLogin::Malformed;
    QByteArray proofFrame;   // the LoginProof frame as it went out
    bool accepted = false;
    // Both seals are set at the very end of the constructor, so a non-null seal means that each
    // step of the login went through.
    std::unique_ptr<CFrameSeal> clientSeal;
    std::unique_ptr<CFrameSeal> deviceSeal;

    // Runs the steps in order: start, challenge, sealed proof, confirmation, seals. It returns at
    // the first one that fails, and the members show how far it came.
    Login(const QByteArray &password, const QByteArray &devicePassword, const tlink::DevicePin &pin = {},
          const std::function<void(ChallengeFields &, const QByteArray &start)> &change = {},
          quint32 session = 0x1234abcd)
        : client("admin", password, pin)
    {
        const QByteArray startPayload = client.startPayload();
        CPayloadReader startReader(startPayload);
        CDeviceLogin::Start start;
        if (!CDeviceLogin::readStart(startReader, &start))
            return;
        // The device's challenge is taken apart and put together again even without a change, so
        // altered and unaltered logins follow the same path.
        ChallengeFields fields(device.challenge(start, account(devicePassword), testHostKey()));
        if (change)
            change(fields, startPayload);
        CPayloadReader challenge(fields.payload());
        verdict = client.challenge(challenge);
        if (verdict != CClientLogin::Accepted)
            return;
        // These seals serve the proof alone and exist before the password has been checked. Those
        // for later traffic come from takeSeal() once the confirmation is through.
        const std::unique_ptr<CFrameSeal> clientProof = client.takeProofSeal();
        const std::unique_ptr<CFrameSeal> deviceProof = device.takeProofSeal();
        if (!clientProof || !deviceProof)
            return;
        proofFrame = clientProof->seal(tlink::LoginProof, 0, 2, client.proofPayload());
        LinkFrame frame;
        // The device has to open the frame before it can read the proof; open() turns the payload
        // into plain bytes in place.
        if (!decode(proofFrame, &frame) || deviceProof->open(&frame) != CFrameSeal::Opened)
            return;
        CPayloadReader proof(frame.payload);
        accepted = device.accept(proof);
        if (!accepted)
            return;
        // The device's half of the proof. It is bound to the session number, which the client is
        // given separately to compare.
        CPayloadReader confirmation(device.confirmation(session));
        if (!client.confirm(confirmation, session))
            return;
        clientSeal = client.takeSeal();
        deviceSeal = device.takeSeal();
    }
};

// Takes one frame from bytes; false when the stream is malformed or incomplete.
bool decode(const QByteArray &bytes, LinkFrame *frame)
{
    // A new decoder for each call, so the bytes must hold one whole frame from their start.
    // Nothing carries over from an earlier call.
    CFrameDecoder decoder;
    decoder.append(bytes);
    return decoder.next(frame) == CFrameDecoder::Ready;
}

TEST(LinkSealTest, HkdfMatchesTheRfcTestCase)
{
    // The first test case of RFC 5869: input key, salt, info and length. Its 42 bytes need two
    // SHA-256 blocks (32 and 10), so the chaining between blocks is tested too.
    const QByteArray okm = tlink::hkdfSha256(QByteArray(22, '\x0b'), QByteArray::fromHex("000102030405060708090a0b0c"),
                                             QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9"), 42);
    EXPECT_EQ(okm.toHex(), QByteArray("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"));
}

TEST(LinkSealTest, EveryInputOfTheLoginChangesEveryKey)
{
    // The inputs of one derivation with values that differ from each other, so that mixing up two
    // of them cannot go unnoticed.
    struct Inputs
    {
        QByteArray password = "secret";
        QByteArray user = "admin";
        QByteArray shared = QByteArray(tlink::KeySize, 's');
        QByteArray nonce = QByteArray(tlink::NonceSize, 'n');
        QByteArray clientNonce = QByteArray(tlink::ClientNonceSize, 'c');
        QByteArray salt = QByteArray(tlink::SaltSize, 'a');
    };
    const auto derive = [](const Inputs &in) {
        tlink::SessionKeys keys;
        EXPECT_TRUE(tlink::deriveSessionKeys(tlink::passwordKey(in.password, in.salt, tlink::MinWork), in.shared, in.nonce,
                                             in.clientNonce, in.user, &keys));
        return keys;
    };
    const tlink::SessionKeys base = derive(Inputs());
    // One key for each direction and one for the confirmation. All three must differ, or a frame
    // could be sent back to its sender and be taken there.
    const QByteArray baseKeys[] = {keyBytes(base.fromClient), keyBytes(base.fromDevice), keyBytes(base.confirmation)};
    EXPECT_NE(baseKeys[0], baseKeys[1]) << "the directions have keys of their own";
    EXPECT_NE(baseKeys[0], baseKeys[2]);
    EXPECT_NE(baseKeys[1], baseKeys[2]);
    // Without this check the comparisons below would prove little: keys that change on each call
    // would pass them as well.
    const tlink::SessionKeys again = derive(Inputs());
    EXPECT_EQ(keyBytes(again.fromClient), baseKeys[0]) << "the same login, the same keys";

    struct Case
    {
        const char *what;
        std::function<void(Inputs &)> change;
    };
    // Each case alters one input, often by a single byte at its start or end. The swapped nonces
    // hold the same bytes as before, which shows that it matters which side sent which.
    const Case cases[] = {
        {"another password", [](Inputs &in) { in.password = "secreT"; }},
        {"another user", [](Inputs &in) { in.user = "admin2"; }},
        {"another shared secret", [](Inputs &in) { in.shared[31] = 't'; }},
        {"another device nonce", [](Inputs &in) { in.nonce[0] = 'm'; }},
        {"another client nonce", [](Inputs &in) { in.clientNonce[15] = 'd'; }},
        {"the nonces swapped", [](Inputs &in) { std::swap(in.nonce, in.clientNonce); }},
        {"another salt", [](Inputs &in) { in.salt[0] = 'b'; }},
    };
    for (const Case &c : cases) {
        // Starts from the base values each time, so that changes do not add up over the cases.
        Inputs in;
        c.change(in);
        const tlink::SessionKeys other = derive(in);
        EXPECT_NE(keyBytes(other.fromClient), baseKeys[0]) << c.what;
        EXPECT_NE(keyBytes(other.fromDevice), baseKeys[1]) << c.what;
        EXPECT_NE(keyBytes(other.confirmation), baseKeys[2]) << c.what;
    }
}

TEST(LinkSealTest, BothSidesOfALoginSealForEachOther)
{
    Login login("secret", "secret");
    ASSERT_TRUE(login.clientSeal && login.deviceSeal);
    LinkFrame frame;
    // Opened by the other side's seal: a seal made for the client sends in one direction and
    // receives in the other.
    ASSERT_TRUE(decode(login.clientSeal->seal(tlink::GetConfig, 7, 1, "request"), &frame));
    ASSERT_EQ(login.deviceSeal->open(&frame), CFrameSeal::Opened) << qPrintable(login.deviceSeal->refusal());
    EXPECT_EQ(frame.payload, QByteArray("request"));
    // The answer repeats the session and sequence of its request and differs in the command's
    // answer bit. It is sealed under the key of the opposite direction.
    ASSERT_TRUE(decode(login.deviceSeal->seal(tlink::GetConfig | tlink::AnswerBit, 7, 1, "answer"), &frame));
    ASSERT_EQ(login.clientSeal->open(&frame), CFrameSeal::Opened) << qPrintable(login.clientSeal->refusal());
    EXPECT_EQ(frame.payload, QByteArray("answer"));

    // Two logins with the same password share no keys: their nonces and X25519 keys are fresh.
    Login second("secret", "secret");
    ASSERT_TRUE(second.deviceSeal);
    // This is the client's second frame, while the other login's device still waits for its first.
    // The verdict is Forged and not Skipped, so the key is checked before the frame number.
    ASSERT_TRUE(decode(login.clientSeal->seal(tlink::KeepAlive, 7, 2, QByteArray()), &frame));
    EXPECT_EQ(second.deviceSeal->open(&frame), CFrameSeal::Forged);
}

TEST(LinkSealTest, ALoginWithoutTheKeyIsNeitherAcceptedNorConfirmed)
{
    Login wrong("guess", "secret");
    // The client judges the signature and the pin at this point, neither of which depends on the
    // password. The wrong password shows only when the device checks the proof.
    EXPECT_EQ(wrong.verdict, CClientLogin::Accepted);
    EXPECT_FALSE(wrong.accepted) << "the device refuses the proof";
    EXPECT_FALSE(wrong.clientSeal);

    // A device that accepts any proof: it cannot make the confirmation.
    CClientLogin client("admin", "secret");
    CDeviceLogin liar;
    CPayloadReader start(client.startPayload());
    CDeviceLogin::Start s;
    ASSERT_TRUE(CDeviceLogin::readStart(start, &s));
    tlink::Verifier unknown = account("other");
    // Without its key this account stands for a device that does not know the password. It can
    // still sign a challenge, which the client accepts.
    unknown.key.clear();
    CPayloadReader challenge(liar.challenge(s, unknown, testHostKey()));
    ASSERT_EQ(client.challenge(challenge), CClientLogin::Accepted);
    // An answer with nothing in it, one of the right form filled with zeros and one with random
    // bytes: none of them may lead to a seal.
    for (const QByteArray &answer : {QByteArray(), CPayloadWriter().bytes(QByteArray(32, '\0')).data(),
                                     CPayloadWriter().bytes(tlink::randomBytes(32)).data()}) {
        CPayloadReader reader(answer);
        EXPECT_FALSE(client.confirm(reader, 1));
        EXPECT_FALSE(client.takeSeal());
    }

    // The right device, but the confirmation of another session; and a challenge serves one proof.
    Login again("secret", "secret");
    ASSERT_TRUE(again.accepted);
    LinkFrame frame;
    ASSERT_TRUE(decode(again.proofFrame, &frame));
    CPayloadReader replayed(frame.payload);
    EXPECT_FALSE(again.device.accept(replayed)) << "a challenge serves one proof";
}

TEST(LinkSealTest, ThePasswordKeyIsSaltedAndSlow)
{
    const QByteArray salt("0123456789abcdef");
    EXPECT_EQ(tlink::passwordKey("secret", salt, 100000).toHex(),
              QByteArray("a65c192e8b4400430eef4ef24e88ff036c19b393286a2f49c16cfe26c543f827"))
        << "PBKDF2-HMAC-SHA256";
    // A single extra round gives an unrelated key, so both sides must use the same count.
    EXPECT_NE(tlink::passwordKey("secret", salt, 100001), tlink::passwordKey("secret", salt, 100000));
    EXPECT_TRUE(tlink::passwordKey("secret", salt, 1000).isEmpty()) << "a guess would cost 0.5 ms";
    // The limits themselves are allowed, and one step beyond either gives an empty key. So does a
    // salt of 15 bytes.
    EXPECT_TRUE(tlink::passwordKey("secret", salt, tlink::MinWork - 1).isEmpty());
    EXPECT_TRUE(tlink::passwordKey("secret", salt, tlink::MaxWork + 1).isEmpty());
    EXPECT_TRUE(tlink::passwordKey("secret", salt.left(15), tlink::MinWork).isEmpty());
    // This overload takes no salt and draws a new one, unlike account(), whose fixed salt lets the
    // tests pin it.
    const tlink::Verifier a = tlink::Verifier::fromPassword("secret", tlink::MinWork);
    const tlink::Verifier b = tlink::Verifier::fromPassword("secret", tlink::MinWork);
    EXPECT_NE(a.salt, b.salt) << "each account has a salt of its own";
    EXPECT_NE(a.key, b.key) << "one password, two verifiers";
}

// What a listener or a device in between can do with the login.
TEST(LinkSealTest, TheChallengeIsSignedAndThePinnedKeyHolds)
{
    QByteArray otherKey, otherPublic;
    ASSERT_TRUE(tlink::hostKeyPair(&otherKey, &otherPublic));
    const QByteArray key = tlink::hostPublicKey(testHostKey());
    // A pin holds the device key, the user it was made for, the salt and the work.
    const tlink::DevicePin pinned{key, "admin", TestSalt, tlink::MinWork};
    const tlink::DevicePin none;
    // Remembers twice the work the test device asks for, so that the device's unaltered challenge
    // already counts as lowered.
    tlink::DevicePin raisedBefore = pinned;
    raisedBefore.work = 2 * tlink::MinWork;
    // The login is for "admin", so the salt and work pinned for "operator" do not bind it. The
    // device key still does.
    tlink::DevicePin otherUser = pinned;
    otherUser.user = "operator";
    // With no user, salt or work remembered, only the device key is compared.
    const tlink::DevicePin keyOnly{key, QByteArray(), QByteArray(), 0};
    using Change = std::function<void(ChallengeFields &, const QByteArray &)>;
    // What the device's own key may sign and still be refused: a salt of its choice, fewer rounds.
    const auto signedAs = [](int work, const QByteArray &salt) -> Change {
        // Captures by value, because the returned function runs long after the arguments of
        // signedAs() are gone. The fields are changed before resign(), so the signature fits them
        // and the verdict comes from the limits or the pin.
        return [=](ChallengeFields &f, const QByteArray &start) {
            f.work = work;
            f.salt = salt;
            f.resign(testHostKey(), start);
        };
    };
    const QByteArray otherSalt("fedcba9876543210");
    struct Case
    {
        const char *what;
        tlink::DevicePin pin;
        Change change;
        CClientLogin::Challenge verdict;
    };
    // Fields changed without signing again end in Unsigned, even where the new value would be
    // allowed, such as a work of MinWork + 1. Changes that are signed get as far as the pin and
    // the work limits. The shortened salt breaks the signature too, yet gives Malformed, so
    // lengths are judged first.
    const Case cases[] = {
        {"the device itself, pinned", pinned, {}, CClientLogin::Accepted},
        {"the device itself, first seen", none, {}, CClientLogin::Accepted},
        {"the device itself, only its key pinned", keyOnly, {}, CClientLogin::Accepted},
        {"another device key, signed by it", pinned,
         [&](ChallengeFields &f, const QByteArray &start) { f.resign(otherKey, start); }, CClientLogin::KeyChanged},
        {"another device key, first seen", none,
         [&](ChallengeFields &f, const QByteArray &start) { f.resign(otherKey, start); }, CClientLogin::Accepted},
        {"the pinned key, another signer", pinned, [&](ChallengeFields &f, const QByteArray &) { f.hostKey = key; f.signature = tlink::randomBytes(64); },
         CClientLogin::Unsigned},
        {"a byte of the signature", pinned, [](ChallengeFields &f, const QByteArray &) { f.signature[5] = char(f.signature[5] ^ 1); },
         CClientLogin::Unsigned},
        {"the salt swapped", pinned, [](ChallengeFields &f, const QByteArray &) { f.salt[0] = char(f.salt[0] ^ 1); },
         CClientLogin::Unsigned},
        {"the work lowered", pinned, [](ChallengeFields &f, const QByteArray &) { f.work = tlink::MinWork + 1; },
         CClientLogin::Unsigned},
        {"the exchange key swapped", pinned,
         [](ChallengeFields &f, const QByteArray &) { QByteArray k, open; tlink::ephemeralKeyPair(&k, &open); f.devicePublic = open; },
         CClientLogin::Unsigned},
        {"signed work above the ceiling", pinned, signedAs(tlink::MaxWork + 1, TestSalt), CClientLogin::TooMuchWork},
        {"signed work above the ceiling, first seen", none, signedAs(tlink::MaxWork + 1, TestSalt), CClientLogin::TooMuchWork},
        {"signed work below the floor, first seen", none, signedAs(tlink::MinWork - 1, TestSalt), CClientLogin::TooLittleWork},
        {"signed 1,000 rounds, first seen", none, signedAs(1000, otherSalt), CClientLogin::TooLittleWork},
        {"signed work at the ceiling, first seen", none, signedAs(tlink::MaxWork, otherSalt), CClientLogin::Accepted},
        {"another salt, signed by the device key", pinned, signedAs(tlink::MinWork, otherSalt), CClientLogin::SaltChanged},
        {"another salt for another user", otherUser, signedAs(tlink::MinWork, otherSalt), CClientLogin::Accepted},
        {"another salt, only the key pinned", keyOnly, signedAs(tlink::MinWork, otherSalt), CClientLogin::Accepted},
        {"fewer rounds than pinned, signed by the device key", raisedBefore, {}, CClientLogin::WorkLowered},
        {"more rounds than pinned, signed by the device key", pinned, signedAs(2 * tlink::MinWork, TestSalt),
         CClientLogin::Accepted},
        {"no signature", pinned, [](ChallengeFields &f, const QByteArray &) { f.signature.clear(); }, CClientLogin::Unsigned},
        {"a short salt", pinned, [](ChallengeFields &f, const QByteArray &) { f.salt.chop(1); }, CClientLogin::Malformed},
    };
    for (const Case &c : cases) {
        Login login("secret", "secret", c.pin, c.change);
        EXPECT_EQ(login.verdict, c.verdict) << c.what;
        // An accepted challenge that was altered on its way still yields no seals. The device
        // works with what it sent and the client with what it read: with another salt, for
        // example, the two derive different password keys.
        EXPECT_EQ(bool(login.clientSeal), c.verdict == CClientLogin::Accepted && !c.change) << c.what;
        if (c.verdict == CClientLogin::Accepted) {
            const tlink::DevicePin shown = login.client.pin();
            // After an accepted challenge pin() reports what the client read, so a case that
            // changed the salt is compared with the client's own value.
            EXPECT_EQ(shown.salt, c.change ? login.client.salt() : TestSalt) << c.what;
            EXPECT_EQ(shown.user, QByteArray("admin")) << c.what;
            EXPECT_EQ(shown.work, login.client.work()) << c.what;
        }
    }

    // The proof is sealed under keys of the exchange: a listener sees neither it nor a way to it.
    Login login("secret", "secret", pinned);
    ASSERT_TRUE(login.clientSeal);
    // Searches the frame for the proof without its first four bytes; a frame that carried it
    // unsealed would contain them.
    EXPECT_FALSE(login.proofFrame.contains(login.client.proofPayload().mid(4)));
    LinkFrame frame;
    ASSERT_TRUE(decode(login.proofFrame, &frame));
    Login other("secret", "secret", pinned);
    ASSERT_TRUE(other.accepted);
    // The same password and pin, but another exchange: its keys do not open the proof of the first
    // login.
    EXPECT_EQ(CFrameSeal(CFrameSeal::Device, other.device.keys()).open(&frame), CFrameSeal::Forged);
}

TEST(LinkSealTest, X25519AgreesAndRefusesBadPeerKeys)
{
    QByteArray a, aPublic, b, bPublic;
    ASSERT_TRUE(tlink::ephemeralKeyPair(&a, &aPublic));
    ASSERT_TRUE(tlink::ephemeralKeyPair(&b, &bPublic));
    const QByteArray ab = tlink::sharedSecret(a, bPublic);
    EXPECT_EQ(ab.size(), tlink::KeySize);
    // Each side combines its own secret with the other's public key, and both must come to the
    // same 32 bytes.
    EXPECT_EQ(ab, tlink::sharedSecret(b, aPublic));
    EXPECT_TRUE(tlink::sharedSecret(a, QByteArray(tlink::PublicKeySize, '\0')).isEmpty()) << "a low-order point";
    // A public key one byte short is refused with an empty secret instead of being padded.
    EXPECT_TRUE(tlink::sharedSecret(a, bPublic.left(31)).isEmpty());
}

// A fixed pair of seals, as after one login.
struct Pair
{
    tlink::SessionKeys keys;
    std::unique_ptr<CFrameSeal> client;
    std::unique_ptr<CFrameSeal> device;

    explicit Pair(CFrameSeal::Cipher cipher = CFrameSeal::Aes256Gcm)
    {
        // Fixed inputs, so any two pairs hold the same keys. The tests can thus put frames from
        // different pairs into one stream.
        tlink::deriveSessionKeys(QByteArray(32, 'k'), QByteArray(32, 's'), QByteArray(32, 'n'), QByteArray(16, 'c'),
                                 "admin", &keys);
        client = std::make_unique<CFrameSeal>(CFrameSeal::Client, keys, cipher);
        device = std::make_unique<CFrameSeal>(CFrameSeal::Device, keys, cipher);
    }
};

TEST(LinkSealTest, SealedFramesComeBackWhole)
{
    // Both ciphers have to produce the same frame layout, so they share all the checks below.
    for (const CFrameSeal::Cipher cipher : {CFrameSeal::Aes256Gcm, CFrameSeal::ChaCha20Poly1305}) {
        Pair pair(cipher);
        ASSERT_TRUE(pair.client->isValid() && pair.device->isValid());
        quint32 sequence = 0;
        // Sizes on both sides of a 16-byte block, the empty payload and one of a megabyte. They go
        // through the same pair, so the frame numbers run from 1 to 7.
        for (const int size : {0, 1, 15, 16, 17, 4096, 1024 * 1024}) {
            SCOPED_TRACE(size);
            const QByteArray payload = tlink::randomBytes(size);
            const QByteArray bytes = pair.client->seal(tlink::SetConfig, 99, ++sequence, payload);
            // A sealed frame grows by a fixed amount and is not padded: the payload's length can
            // be read from the frame's size.
            ASSERT_EQ(bytes.size(), tlink::HeaderSize + CFrameSeal::Overhead + size);
            // The frame number follows the header in the clear, as 64 bits in little-endian order.
            EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + tlink::HeaderSize), quint64(sequence))
                << "the frame number counts the frames sent";
            // A payload of one byte could turn up in the sealed bytes by chance. Sixteen random
            // bytes practically cannot.
            if (size >= 16)
                EXPECT_FALSE(bytes.contains(payload.left(16))) << "nothing of the payload in the clear";
            LinkFrame frame;
            ASSERT_TRUE(decode(bytes, &frame));
            ASSERT_EQ(pair.device->open(&frame), CFrameSeal::Opened) << qPrintable(pair.device->refusal());
            EXPECT_EQ(frame.command, tlink::SetConfig);
            // Session and sequence travel in the header and must come back as they were given to
            // seal().
            EXPECT_EQ(frame.session, 99u);
            EXPECT_EQ(frame.sequence, sequence);
            EXPECT_EQ(frame.payload, payload);
        }
    }
}

TEST(LinkSealTest, EveryAlterationIsRefused)
{
    const QByteArray payload("GetConfig type 5 with a password inside");
    const int number = tlink::HeaderSize;
    // The ciphertext begins behind the header and the frame number.
    const int body = tlink::HeaderSize + CFrameSeal::NumberSize;
    struct Case
    {
        const char *what;
        std::function<QByteArray(Pair &)> make;
        CFrameSeal::Verdict verdict;   // Opened here: the decoder refuses the header already
    };
    // Returns a function that seals one frame and flips a single bit of it. A negative position
    // counts from the end: -1 is the last byte of the tag and -TagSize its first.
    const auto flipped = [payload](int at, int bit) {
        return [payload, at, bit](Pair &pair) {
            QByteArray bytes = pair.client->seal(tlink::GetConfig, 77, 1, payload);
            const int i = at < 0 ? bytes.size() + at : at;
            bytes[i] = char(bytes[i] ^ (1 << bit));
            return bytes;
        };
    };
    // Header fields behind the magic and the version pass the decoder, so their changes have to be
    // caught by the tag. An empty frame in the clear is too short to hold a number and a tag and
    // is told apart as InClear; a longer one is read as if sealed and fails as Forged.
    const Case cases[] = {
        {"the magic", flipped(0, 0), CFrameSeal::Opened},
        {"the version", flipped(4, 1), CFrameSeal::Opened},
        {"the command", flipped(6, 0), CFrameSeal::Forged},
        {"the answer bit of the command", flipped(7, 7), CFrameSeal::Forged},
        {"the session", flipped(10, 3), CFrameSeal::Forged},
        {"the sequence", flipped(12, 0), CFrameSeal::Forged},
        {"the payload length", flipped(16, 0), CFrameSeal::Forged},
        {"the frame number", flipped(number, 0), CFrameSeal::Forged},
        {"the frame number's high byte", flipped(number + 7, 7), CFrameSeal::Forged},
        {"the ciphertext's first byte", flipped(body, 0), CFrameSeal::Forged},
        {"the ciphertext's last byte", flipped(body + payload.size() - 1, 6), CFrameSeal::Forged},
        {"the tag", flipped(-1, 0), CFrameSeal::Forged},
        {"the tag's first byte", flipped(-CFrameSeal::TagSize, 4), CFrameSeal::Forged},
        {"a truncated payload",
         [payload](Pair &pair) {
             QByteArray bytes = pair.client->seal(tlink::GetConfig, 77, 1, payload);
             bytes.chop(1);
             // Corrects the length in the header to the shortened payload. The decoder then takes
             // the frame, and the refusal comes from the seal.
             qToLittleEndian(quint32(bytes.size() - tlink::HeaderSize), bytes.data() + 16);
             return bytes;
         },
         CFrameSeal::Forged},
        {"a frame sealed under the device's key", [payload](Pair &pair) { return pair.device->seal(tlink::GetConfig, 77, 1, payload); },
         CFrameSeal::OtherDirection},
        {"a frame in the clear", [](Pair &) { return encodeFrame(tlink::KeepAlive, 77, 1, QByteArray()); },
         CFrameSeal::InClear},
        {"a longer frame in the clear", [payload](Pair &) { return encodeFrame(tlink::GetConfig, 77, 1, payload); },
         CFrameSeal::Forged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new pair for each case, so the expected frame number is 1 again and no earlier verdict
        // has an influence.
        Pair pair;
        // A valid frame follows, so that a changed length still yields a frame to open.
        Pair follower;
        const QByteArray bytes = c.make(pair) + follower.client->seal(tlink::KeepAlive, 77, 2, QByteArray());
        CFrameDecoder decoder;
        decoder.append(bytes);
        LinkFrame frame;
        const CFrameDecoder::Status status = decoder.next(&frame);
        if (c.verdict == CFrameSeal::Opened) {
            EXPECT_EQ(status, CFrameDecoder::Malformed);
            continue;
        }
        ASSERT_EQ(status, CFrameDecoder::Ready);
        // open() works on the frame it is given, so a copy is kept to show that a refusal leaves
        // the payload untouched.
        const LinkFrame before = frame;
        EXPECT_EQ(pair.device->open(&frame), c.verdict) << qPrintable(pair.device->refusal());
        EXPECT_FALSE(pair.device->refusal().isEmpty());
        EXPECT_EQ(frame.payload, before.payload) << "a refused frame is left as it came";
    }
}

TEST(LinkSealTest, OnlyTheNextFrameNumberIsTaken)
{
    struct Case
    {
        const char *what;
        QVector<int> order;   // frames sealed 1..n, opened in this order (0-based indices)
        // One verdict for each step of order, at the same index.
        QVector<CFrameSeal::Verdict> verdicts;
    };
    using V = CFrameSeal::Verdict;
    // A refused frame does not move the expected number. In "a skipped number" frame 1 opens and 2
    // is expected; frame 3 is Skipped, and then frame 2 still opens.
    const Case cases[] = {
        {"in order", {0, 1, 2}, {V::Opened, V::Opened, V::Opened}},
        {"a repeated frame", {0, 0, 1}, {V::Opened, V::Replayed, V::Opened}},
        {"a lower number", {0, 1, 2, 1}, {V::Opened, V::Opened, V::Opened, V::Replayed}},
        {"a skipped number", {0, 2, 1}, {V::Opened, V::Skipped, V::Opened}},
        {"the first one skipped", {1}, {V::Skipped}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair;
        QVector<QByteArray> sent;
        // All three frames are sealed even where a case opens fewer. Their header sequence is 0
        // each time, so the order can only be judged by the frame number. They go from device to
        // client, the direction opposite to that of the tests above.
        for (int i = 0; i < 3; ++i)
            sent.append(pair.device->seal(tlink::AlarmEvent, 77, 0, QByteArray(20, char('a' + i))));
        for (int i = 0; i < c.order.size(); ++i) {
            LinkFrame frame;
            // Decoded again from the sent bytes at each step, so a repeated frame arrives sealed
            // and identical to its first delivery.
            ASSERT_TRUE(decode(sent[c.order[i]], &frame));
            EXPECT_EQ(pair.client->open(&frame), c.verdicts[i]) << "step " << i << ": " << qPrintable(pair.client->refusal());
            // The letters a, b and c tell the frames apart: in the order 0, 2, 1 the last step
            // must show b.
            if (c.verdicts[i] == V::Opened)
                EXPECT_EQ(frame.payload, QByteArray(20, char('a' + c.order[i])));
        }
    }
}

} // namespace
