/*
 * Makes the stored form of operator passwords and checks typed ones against it. New passwords are
 * hashed by libsodium into a string that carries its own salt and cost, so a check needs only the
 * typed and the stored text. VerifyPassword chooses by the prefix: a hash goes to libsodium,
 * anything else is decoded through the old form's table and compared. The cost is one setting
 * shared by the whole program and read at each hashing.
 */
#include "Passwords.h"

#include <QHash>

#include <sodium.h>

namespace {

struct Entry
{
    char character;
    const char *code;
};

// The old form's substitution table: 93 characters, each with a code of three.
constexpr Entry kOldForm[] = {
    {'!', "t2e"}, {'"', "6qa"}, {'#', "sS5"}, {'$', "WHr"}, {'%', "cL6"}, {'&', "AAn"},
    {'\'', "Smy"}, {'(', "DVi"}, {')', "chJ"}, {'*', "KBE"}, {'+', "2LU"}, {',', "NUI"},
    {'-', "67M"}, {'.', "zY7"}, {'/', "Cr7"}, {'0', "9Nf"}, {'1', "lxF"}, {'2', "mqF"},
    {'3', "7JI"}, {'4', "u8f"}, {'5', "e7f"}, {'6', "zoA"}, {'7', "1Yp"}, {'8', "M4I"},
    {'9', "HIu"}, {':', "tk3"}, {';', "fcv"}, {'<', "pKa"}, {'=', "uaP"}, {'>', "nRR"},
    {'?', "yHc"}, {'@', "Urm"}, {'A', "87x"}, {'B', "Fuk"}, {'C', "KRa"}, {'D', "Fke"},
    {'E', "Mrn"}, {'F', "URe"}, {'G', "ggk"}, {'H', "VDe"}, {'I', "WJu"}, {'J', "Snz"},
    {'K', "Qb6"}, {'L', "ATG"}, {'M', "tzo"}, {'N', "ux7"}, {'O', "eSL"}, {'P', "KDG"},
    {'Q', "2Ht"}, {'R', "tI3"}, {'S', "fSf"}, {'T', "5Az"}, {'U', "by2"}, {'V', "n7w"},
    {'W', "yiU"}, {'X', "Z9Z"}, {'Y', "bdt"}, {'Z', "N4R"}, {'[', "GVH"}, {'\\', "MNM"},
    {']', "t46"}, {'^', "M7R"}, {'_', "jke"}, {'`', "I3l"}, {'a', "nDC"}, {'b', "ZWR"},
    {'c', "wtN"}, {'d', "OqX"}, {'e', "7Kj"}, {'f', "BC6"}, {'g', "5Q5"}, {'h', "qPZ"},
    {'i', "qff"}, {'j', "clO"}, {'k', "WfP"}, {'l', "gnm"}, {'m', "0gP"}, {'n', "Ny5"},
    {'o', "Iow"}, {'p', "Ub5"}, {'q', "bDx"}, {'r', "omJ"}, {'s', "N2K"}, {'t', "Ltl"},
    {'u', "oQE"}, {'v', "jvj"}, {'w', "zbi"}, {'x', "v5o"}, {'y', "gM0"}, {'z', "IAn"},
    {'{', "OU2"}, {'|', "zGk"}, {'}', "FRT"},
};

// Stops short of the variant's letters, so strings of both Argon2i and Argon2id count as hashes.
constexpr char kHashPrefix[] = "$argon2";

// The table turned round for decoding, built once on first use. The codes must stay distinct,
// since a repeated one would replace the earlier character.
const QHash<QString, QChar> &codeToCharacter()
{
    static const QHash<QString, QChar> table = [] {
        QHash<QString, QChar> t;
        for (const Entry &e : kOldForm)
            t.insert(QLatin1String(e.code), QLatin1Char(e.character));
        return t;
    }();
    return table;
}

EncodedPassword failure(int number, const QString &description)
{
    EncodedPassword result;
    result.error = QStringLiteral("Error# = %1\nDescription = %2\nSource = %3")
                       .arg(number)
                       .arg(description, QStringLiteral("EncodePassword"));
    return result;
}

} // namespace

PasswordCost interactivePasswordCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost lowestPasswordCost()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

namespace {

PasswordCost &currentCost()
{
    static PasswordCost cost = interactivePasswordCost();
    return cost;
}

} // namespace

PasswordCost passwordCost()
{
    return currentCost();
}

void setPasswordCost(const PasswordCost &cost)
{
    // Counts from the next EncodePassword on; hashes already stored keep the cost written in them.
    currentCost() = cost;
}

bool isHashForm(const QString &stored)
{
    return stored.startsWith(QLatin1String(kHashPrefix));
}

EncodedPassword EncodePassword(const QString &password)
{
    // A repeated call returns 1, not an error, so only a negative result is a failure.
    if (sodium_init() < 0)
        return failure(1, QStringLiteral("libsodium could not be initialised"));
    const QByteArray plain = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    const PasswordCost cost = passwordCost();
    // Each call draws a new salt: the same password gives a different string every time, and two
    // hashes cannot be compared for equality.
    if (crypto_pwhash_str(hashed, plain.constData(), plain.size(), cost.operations, cost.memory)
        != 0)
        return failure(7, QStringLiteral("Out of memory"));
    EncodedPassword result;
    result.hash = QString::fromLatin1(hashed);
    return result;
}

PasswordCheck VerifyPassword(const QString &typed, const QString &stored)
{
    PasswordCheck check;
    if (isHashForm(stored)) {
        // Leaves matches false, so the caller sees the same answer as for a wrong password.
        if (sodium_init() < 0)
            return check;
        const QByteArray hash = stored.toLatin1();
        const QByteArray plain = typed.toUtf8();
        check.matches = crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                                 plain.size())
                        == 0;
        return check;
    }
    // Set whether or not the password matches, so it says something of the stored value only.
    check.oldForm = true;
    check.matches = DecodePassword(stored) == typed;
    return check;
}

QString DecodePassword(const QString &stored)
{
    // Groups of three from the first character, with no realignment.
    const QHash<QString, QChar> &table = codeToCharacter();
    QString result;
    // A stored text of 8 characters gives groups at 0, 3 and 6; the last has two characters and is
    // copied as it stands, like a group the table does not know.
    for (int i = 0; i < stored.size(); i += 3) {
        const QString group = stored.mid(i, 3);
        const auto found = table.constFind(group);
        if (group.size() == 3 && found != table.constEnd())
            result += found.value();
        else
            result += group;
    }
    return result;
}

QString oldFormOf(const QString &password)
{
    QString result;
    for (const QChar c : password) {
        QString code;
        for (const Entry &e : kOldForm) {
            if (QLatin1Char(e.character) == c) {
                code = QLatin1String(e.code);
                break;
            }
        }
        // A character outside the table, such as a space, stays a single character and shifts the
        // groups after it: three characters with a space in the middle give 3 + 1 + 3 = 7, which
        // DecodePassword does not split at the same places.
        result += code.isEmpty() ? QString(c) : code;
    }
    return result;
}
