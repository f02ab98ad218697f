/*
 * Evaluates one rule text against one row in a single pass, with no syntax tree: the parser
 * computes each value as soon as its operands are read. The lexer hands over one token at a time,
 * and the parser keeps just that token as lookahead. Precedence comes from the call chain, from Or
 * at the outside down to literals and columns, so a method that returns has left the current token
 * just past what it consumed. Failures leave as EvalError, mostly with a byte offset into the
 * rule, and no state survives a call.
 */
#include "config/ExpressionEvaluator.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace MorvikGames::Utils {
namespace {

enum class Tok {
    End,
    Number,
    Text,
    Name,
    And,
    Or,
    Not,
    True,
    False,
    LParen,
    RParen,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

// The lexer fills text for names, numbers and text literals; other kinds leave it empty. A default
// token is End, which is what the lexer returns once its input is used up.
struct Token {
    Tok kind = Tok::End;
    std::string text;  // name, literal text or number spelling
    std::size_t pos = 0;
};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds ASCII letters only, independent of the locale. Bytes of 0x80 and above must match exactly,
// so accented letters that differ in case count as different.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes from 0x80 up count as letters, so a UTF-8 column name can be written without brackets. The
// cast is needed because plain char may be signed, which would make those bytes negative.
bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || u >= 0x80;
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c);
}

// Positions are byte offsets counted from 0, not characters.
std::string At(std::size_t pos) {
    return " at position " + std::to_string(pos);
}

// Holds a view of the rule, not a copy, so the text must outlive the lexer. The index i_ only
// moves forward; a token already handed out cannot be read again.
class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    Token Next() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
            ++i_;
        Token t;
        t.pos = i_;
        // At the end, the default End token goes out and i_ stays put, so further calls keep
        // returning End.
        if (i_ >= s_.size()) return t;
        char c = s_[i_];
        // A point starts a number only when a digit follows: ".5" is a number, while a lone "."
        // falls through to the unexpected-character error.
        if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
            return Number(t);
        }
        if (IsNameStart(c)) {
            std::size_t start = i_;
            while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
            t.text = std::string(s_.substr(start, i_ - start));
            t.kind = Keyword(t.text);
            return t;
        }
        // The character is consumed before the switch, so each case starts with i_ on the one
        // after it. Errors use t.pos, which still points at the start of the token.
        ++i_;
        switch (c) {
            case '\'':
                return Text(t);
            // Everything up to the first ']' is the name, spaces included, and it skips the
            // keyword check. This is how a column called "and" or "max level" can be reached; a
            // name containing ']' cannot be written this way.
            case '[': {
                std::size_t start = i_;
                while (i_ < s_.size() && s_[i_] != ']') ++i_;
                if (i_ >= s_.size()) throw EvalError("unterminated column name" + At(t.pos));
                t.text = std::string(s_.substr(start, i_ - start));
                ++i_;
                if (t.text.empty()) throw EvalError("empty column name" + At(t.pos));
                t.kind = Tok::Name;
                return t;
            }
            case '(':
                t.kind = Tok::LParen;
                return t;
            case ')':
                t.kind = Tok::RParen;
                return t;
            case '+':
                t.kind = Tok::Plus;
                return t;
            case '-':
                t.kind = Tok::Minus;
                return t;
            case '*':
                t.kind = Tok::Star;
                return t;
            case '/':
                t.kind = Tok::Slash;
                return t;
            case '%':
                t.kind = Tok::Percent;
                return t;
            case '=':
                t.kind = Tok::Eq;
                return t;
            case '<':
                // The two-character operators are tried first; otherwise "<=" would come out as Lt
                // followed by Eq and the parser would reject it.
                if (i_ < s_.size() && s_[i_] == '>') {
                    ++i_;
                    t.kind = Tok::Ne;
                } else if (i_ < s_.size() && s_[i_] == '=') {
                    ++i_;
                    t.kind = Tok::Le;
                } else {
                    t.kind = Tok::Lt;
                }
                return t;
            case '>':
                if (i_ < s_.size() && s_[i_] == '=') {
                    ++i_;
                    t.kind = Tok::Ge;
                } else {
                    t.kind = Tok::Gt;
                }
                return t;
            default:
                throw EvalError(std::string("unexpected character '") + c + "'" + At(t.pos));
        }
    }

private:
    static Tok Keyword(std::string_view w) {
        if (EqualsIgnoreCase(w, "and")) return Tok::And;
        if (EqualsIgnoreCase(w, "or")) return Tok::Or;
        if (EqualsIgnoreCase(w, "not")) return Tok::Not;
        if (EqualsIgnoreCase(w, "true")) return Tok::True;
        if (EqualsIgnoreCase(w, "false")) return Tok::False;
        return Tok::Name;
    }

    // Called with i_ still on the first character. It only finds where the spelling ends; the
    // value is worked out later by ParseNumber. Digits after the point are optional, so "5." is
    // one token and becomes a double.
    Token Number(Token& t) {
        std::size_t start = i_;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
        }
        // The exponent is taken only if a digit follows the "e" and its optional sign. In "2e+"
        // the index stays on the "e", and the check below then reports a malformed number.
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            std::size_t e = i_ + 1;
            if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
            if (e < s_.size() && IsDigit(s_[e])) {
                i_ = e;
                while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
            }
        }
        // Without this check "12abc" would split into the number 12 and the name abc, and the
        // error would point at the wrong place.
        if (i_ < s_.size() && IsNameChar(s_[i_])) throw EvalError("malformed number" + At(t.pos));
        t.kind = Tok::Number;
        t.text = std::string(s_.substr(start, i_ - start));
        return t;
    }

    // Called with i_ just past the opening quote. A quote directly followed by another adds one
    // quote and goes on, so 'it''s' yields it's, and '' alone is the empty text.
    Token Text(Token& t) {
        std::string out;
        while (true) {
            if (i_ >= s_.size()) throw EvalError("unterminated text literal" + At(t.pos));
            char c = s_[i_++];
            if (c == '\'') {
                if (i_ < s_.size() && s_[i_] == '\'') {
                    out.push_back('\'');
                    ++i_;
                    continue;
                }
                break;
            }
            out.push_back(c);
        }
        t.kind = Tok::Text;
        t.text = std::move(out);
        return t;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// The numbers are the positions of the alternatives in ExprValue: 0 bool, 1 int64, 2 double, 3
// string. The index() tests in the parser rely on the same order, so reordering that variant means
// changing them all.
const char* TypeName(const ExprValue& v) {
    switch (v.index()) {
        case 0:
            return "Boolean";
        case 1:
            return "Integer";
        case 2:
            return "Double";
        default:
            return "String";
    }
}

bool IsNumber(const ExprValue& v) {
    return v.index() == 1 || v.index() == 2;
}

// Removes spaces and tabs only. A text with a line break at either end keeps it and is then
// refused as a number.
std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// A number spelled as text: an integer when it is one, otherwise a double.
std::optional<ExprValue> ParseNumber(std::string_view text) {
    std::string s = Trim(text);
    if (s.empty()) return std::nullopt;
    std::int64_t iv = 0;
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "12.5" would otherwise pass as 12. It also refuses a leading plus and values beyond 64
    // bits, so "+5" and "9223372036854775808" go on to strtod and become doubles.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), iv);
    if (ec == std::errc() && p == s.data() + s.size()) return ExprValue{iv};
    // strtod accepts forms ("inf", hex) a rule should not; allow only decimal digits.
    for (char c : s)
        if (!(IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The character filter still lets through shapes such as "1-2" or "e"; strtod does not consume
    // these in full, and the end check rejects them. errno is cleared beforehand because strtod
    // sets it on a range error but does not reset it on success.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
    return ExprValue{d};
}

// Call only after IsNumber; a bool or string here makes std::get throw std::bad_variant_access
// rather than EvalError. Where long double has a 64-bit mantissa, an int64 converts exactly,
// whereas a double would round 9007199254740993 to 9007199254740992.
long double AsLongDouble(const ExprValue& v) {
    return v.index() == 1 ? static_cast<long double>(std::get<std::int64_t>(v))
                          : static_cast<long double>(std::get<double>(v));
}

// The Parse methods go from loosest to tightest binding, each calling the next for its operands.
// The row is held by reference and must outlive the parser. An instance is good for one Run, since
// the lexer cannot rewind.
class Parser {
public:
    Parser(std::string_view text, const std::vector<Column>& row) : lex_(text), row_(row) {
        // Loads the first token, which the Parse methods expect to find in cur_. A bad first
        // character therefore throws from the constructor.
        Advance();
    }

    ExprValue Run() {
        ExprValue v = ParseOr();
        // ParseOr stops at the first token it cannot use. Without this test "1 2" would return 1
        // and silently ignore the rest.
        if (cur_.kind != Tok::End) throw EvalError("unexpected token" + At(cur_.pos));
        return v;
    }

private:
    // Counts one level for as long as it is in scope, covering the methods that can recurse: Not,
    // unary signs and parentheses share the limit, so "not -(1)" uses three levels. It is created
    // before Advance, so the error points at the token that opens the level. If the constructor
    // throws, the count stays raised, which does not matter because the parser is then abandoned.
    struct DepthGuard {
        explicit DepthGuard(Parser& p) : p_(p) {
            if (++p_.depth_ > ExpressionEvaluator::kMaxDepth)
                throw EvalError("expression nested too deeply" + At(p_.cur_.pos));
        }
        ~DepthGuard() { --p_.depth_; }
        Parser& p_;
    };

    void Advance() { cur_ = lex_.Next(); }

    static bool AsBool(const ExprValue& v, const char* op, std::size_t pos) {
        if (v.index() != 0)
            throw EvalError(std::string(op) + " needs a Boolean operand, got " + TypeName(v) +
                            At(pos));
        return std::get<bool>(v);
    }

    ExprValue ParseOr() {
        // A value with no Or after it is passed up untouched, whatever its type. The Boolean check
        // applies only once an operator is seen, which is how a rule can return a number or a
        // text.
        ExprValue left = ParseAnd();
        while (cur_.kind == Tok::Or) {
            // Saved before Advance replaces cur_, so a type error points at the operator rather
            // than at what follows it.
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue right = ParseAnd();
            // Both sides are unpacked before they are combined. Writing the checks inside the ||
            // would skip the right one whenever the left is true, and "true or 5" would pass
            // instead of failing.
            bool a = AsBool(left, "Or", pos);
            bool b = AsBool(right, "Or", pos);
            left = a || b;
        }
        return left;
    }

    ExprValue ParseAnd() {
        ExprValue left = ParseNot();
        while (cur_.kind == Tok::And) {
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue right = ParseNot();
            bool a = AsBool(left, "And", pos);
            bool b = AsBool(right, "And", pos);
            left = a && b;
        }
        return left;
    }

    ExprValue ParseNot() {
        if (cur_.kind == Tok::Not) {
            DepthGuard guard(*this);
            std::size_t pos = cur_.pos;
            Advance();
            // The operand is another Not or a whole comparison, so "not a = b" means not (a = b).
            ExprValue v = ParseNot();
            return !AsBool(v, "Not", pos);
        }
        return ParseCompare();
    }

    ExprValue ParseCompare() {
        ExprValue left = ParseSum();
        // A comparison takes at most one operator. In "1 < 2 < 3" the second "<" is left unread
        // and Run rejects it as an unexpected token.
        Tok op = cur_.kind;
        if (op == Tok::Eq || op == Tok::Ne || op == Tok::Lt || op == Tok::Gt || op == Tok::Le ||
            op == Tok::Ge) {
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue right = ParseSum();
            int c = Compare(left, right, pos);
            switch (op) {
                case Tok::Eq:
                    return c == 0;
                case Tok::Ne:
                    return c != 0;
                case Tok::Lt:
                    return c < 0;
                case Tok::Gt:
                    return c > 0;
                case Tok::Le:
                    return c <= 0;
                default:
                    return c >= 0;
            }
        }
        return left;
    }

    // Three-way comparison after bringing both sides to one type.
    static int Compare(const ExprValue& a, const ExprValue& b, std::size_t pos) {
        if (IsNumber(a) && IsNumber(b)) {
            // Two integers are compared without conversion, so large values that differ by 1 stay
            // distinct on every platform.
            if (a.index() == 1 && b.index() == 1) {
                auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
                return x < y ? -1 : (x > y ? 1 : 0);
            }
            long double x = AsLongDouble(a), y = AsLongDouble(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (a.index() == 3 && b.index() == 3) {
            int c = std::get<std::string>(a).compare(std::get<std::string>(b));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (a.index() == 0 && b.index() == 0) {
            return static_cast<int>(std::get<bool>(a)) - static_cast<int>(std::get<bool>(b));
        }
        // Reached when exactly one side is text. The converted value is never text, so the
        // recursion goes one level deep, and the operands keep their order so that the sign stays
        // right: '10' > 9 compares 10 with 9 and is true. Between two texts, '10' > '9' is false,
        // as the bytes decide.
        if (a.index() == 3 || b.index() == 3) {
            const ExprValue& text = a.index() == 3 ? a : b;
            const ExprValue& other = a.index() == 3 ? b : a;
            ExprValue converted = ConvertText(std::get<std::string>(text), other, pos);
            return a.index() == 3 ? Compare(converted, other, pos) : Compare(other, converted, pos);
        }
        throw EvalError(std::string("cannot compare ") + TypeName(a) + " with " + TypeName(b) +
                        At(pos));
    }

    static ExprValue ConvertText(const std::string& text, const ExprValue& like, std::size_t pos) {
        // Against a Boolean only the words true and false count, so '1' is an error.
        if (like.index() == 0) {
            std::string t = Trim(text);
            if (EqualsIgnoreCase(t, "true")) return true;
            if (EqualsIgnoreCase(t, "false")) return false;
        } else if (auto n = ParseNumber(text)) {
            return *n;
        }
        throw EvalError("cannot convert '" + text + "' to " + TypeName(like) + At(pos));
    }

    ExprValue ParseSum() {
        ExprValue left = ParseTerm();
        while (cur_.kind == Tok::Plus || cur_.kind == Tok::Minus) {
            Tok op = cur_.kind;
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue right = ParseTerm();
            // Folding into left inside the loop makes the operators group from the left: 10 - 4 -
            // 3 is 3, not 9. Long chains use no extra stack.
            left = Arith(op, left, right, pos);
        }
        return left;
    }

    ExprValue ParseTerm() {
        ExprValue left = ParseUnary();
        while (cur_.kind == Tok::Star || cur_.kind == Tok::Slash || cur_.kind == Tok::Percent) {
            Tok op = cur_.kind;
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue right = ParseUnary();
            left = Arith(op, left, right, pos);
        }
        return left;
    }

    static ExprValue Arith(Tok op, const ExprValue& a, const ExprValue& b, std::size_t pos) {
        if (op == Tok::Plus && a.index() == 3 && b.index() == 3) {
            std::string s = std::get<std::string>(a) + std::get<std::string>(b);
            // The limit is 32768 bytes and is tested after each join, so a rule that keeps adding
            // a long column to itself stops early instead of building a huge string.
            if (s.size() > ExpressionEvaluator::kMaxLength * 4)
                throw EvalError("text value too long" + At(pos));
            return s;
        }
        // A text operand beside a number is read as a number.
        ExprValue x = a, y = b;
        // Conversion needs a real number on the other side: '2' + 3 gives the integer 5, but '5' -
        // '3' stays two texts and fails below. The work is done on copies so that the error can
        // name the types as they were given.
        if (x.index() == 3 && IsNumber(y)) x = ConvertText(std::get<std::string>(x), y, pos);
        if (y.index() == 3 && IsNumber(x)) y = ConvertText(std::get<std::string>(y), x, pos);
        if (!IsNumber(x) || !IsNumber(y))
            throw EvalError(std::string("arithmetic needs numbers, got ") + TypeName(a) + " and " +
                            TypeName(b) + At(pos));
        // Handled before the integer branch so that 7 / 2 gives 3.5 and 6 / 3 gives the double 2.
        if (op == Tok::Slash) {
            double d = static_cast<double>(AsLongDouble(y));
            if (d == 0) throw EvalError("division by zero" + At(pos));
            double r = static_cast<double>(AsLongDouble(x)) / d;
            if (!std::isfinite(r)) throw EvalError("arithmetic overflow" + At(pos));
            return r;
        }
        if (x.index() == 1 && y.index() == 1) {
            std::int64_t p = std::get<std::int64_t>(x), q = std::get<std::int64_t>(y), r = 0;
            bool overflow = false;
            switch (op) {
                case Tok::Plus:
                    // These builtins return true when the exact result does not fit and leave the
                    // wrapped value in r. A plain signed operation would be undefined behaviour on
                    // overflow.
                    overflow = __builtin_add_overflow(p, q, &r);
                    break;
                case Tok::Minus:
                    overflow = __builtin_sub_overflow(p, q, &r);
                    break;
                case Tok::Star:
                    overflow = __builtin_mul_overflow(p, q, &r);
                    break;
                default:
                    if (q == 0) throw EvalError("division by zero" + At(pos));
                    // INT64_MIN % -1 traps on some machines; the remainder is 0.
                    r = (q == -1) ? 0 : p % q;
                    break;
            }
            if (overflow) throw EvalError("arithmetic overflow" + At(pos));
            return r;
        }
        // At least one side is a double here, so an integer beside it is converted too and may be
        // rounded beyond 2^53.
        double p = static_cast<double>(AsLongDouble(x)), q = static_cast<double>(AsLongDouble(y));
        double r = 0;
        switch (op) {
            case Tok::Plus:
                r = p + q;
                break;
            case Tok::Minus:
                r = p - q;
                break;
            case Tok::Star:
                r = p * q;
                break;
            default:
                if (q == 0) throw EvalError("division by zero" + At(pos));
                r = std::fmod(p, q);
                break;
        }
        if (!std::isfinite(r)) throw EvalError("arithmetic overflow" + At(pos));
        return r;
    }

    ExprValue ParseUnary() {
        if (cur_.kind == Tok::Minus || cur_.kind == Tok::Plus) {
            DepthGuard guard(*this);
            Tok op = cur_.kind;
            std::size_t pos = cur_.pos;
            Advance();
            ExprValue v = ParseUnary();
            // A sign turns text into a number, so +'5' is the integer 5 and not the text.
            if (v.index() == 3) {
                auto n = ParseNumber(std::get<std::string>(v));
                if (!n)
                    throw EvalError("unary " + std::string(op == Tok::Minus ? "-" : "+") +
                                    " needs a number" + At(pos));
                v = *n;
            }
            if (!IsNumber(v))
                throw EvalError(std::string("unary operator needs a number, got ") + TypeName(v) +
                                At(pos));
            if (op == Tok::Plus) return v;
            if (v.index() == 1) {
                auto i = std::get<std::int64_t>(v);
                // The smallest int64 has no positive counterpart, so negating it would overflow.
                // The literal -9223372036854775808 does not get here: its digits alone exceed 64
                // bits, so it is already a double.
                if (i == std::numeric_limits<std::int64_t>::min())
                    throw EvalError("arithmetic overflow" + At(pos));
                return -i;
            }
            return -std::get<double>(v);
        }
        return ParsePrimary();
    }

    ExprValue ParsePrimary() {
        // A copy, because Advance overwrites cur_ while the text and position are still needed.
        Token t = cur_;
        switch (t.kind) {
            case Tok::Number: {
                Advance();
                auto n = ParseNumber(t.text);
                if (!n) {
                    // An integer literal beyond 64 bits: read it as a double.
                    char* end = nullptr;
                    // ParseNumber already gives a double for long integers, so this handles
                    // spellings for which strtod reports a range error. 1e999 becomes infinity and
                    // is refused; a value too close to zero is taken as whatever strtod returns.
                    double d = std::strtod(t.text.c_str(), &end);
                    if (!std::isfinite(d)) throw EvalError("number out of range" + At(t.pos));
                    return d;
                }
                return *n;
            }
            case Tok::Text:
                Advance();
                return t.text;
            case Tok::True:
                Advance();
                return true;
            case Tok::False:
                Advance();
                return false;
            case Tok::Name:
                Advance();
                return Lookup(t);
            case Tok::LParen: {
                DepthGuard guard(*this);
                Advance();
                ExprValue v = ParseOr();
                if (cur_.kind != Tok::RParen) throw EvalError("expected ')'" + At(cur_.pos));
                Advance();
                return v;
            }
            case Tok::End:
                throw EvalError("unexpected end of expression" + At(t.pos));
            default:
                throw EvalError("unexpected token" + At(t.pos));
        }
    }

    // An exact match anywhere in the row beats one that differs in case, hence the separate first
    // pass. With columns Level and LEVEL, the name LEVEL finds the second, while level matches
    // both and is ambiguous. Among exact duplicates the first wins.
    ExprValue Lookup(const Token& t) const {
        const Column* found = nullptr;
        for (const Column& c : row_)
            if (c.name == t.text) return ToExpr(c.value);
        for (const Column& c : row_) {
            if (!EqualsIgnoreCase(c.name, t.text)) continue;
            if (found) throw EvalError("ambiguous column name '" + t.text + "'" + At(t.pos));
            found = &c;
        }
        if (!found) throw EvalError("unknown column '" + t.text + "'" + At(t.pos));
        return ToExpr(found->value);
    }

    // The alternative held in the cell decides the type; Column::type is not consulted. Widening
    // int32 here means 2147483647 + 1 is computed in 64 bits and does not overflow.
    static ExprValue ToExpr(const CellValue& v) {
        switch (v.index()) {
            case 0:
                return std::get<bool>(v);
            case 1:
                return static_cast<std::int64_t>(std::get<std::int32_t>(v));
            case 2:
                return std::get<std::int64_t>(v);
            case 3:
                return std::get<double>(v);
            default:
                return std::get<std::string>(v);
        }
    }

    Lexer lex_;
    const std::vector<Column>& row_;
    Token cur_;
    int depth_ = 0;
};

}  // namespace

ExprValue ExpressionEvaluator::Evaluate(std::string_view expression,
                                        const std::vector<Column>& row) {
    // Exactly kMaxLength bytes are still accepted. An empty or blank rule passes this test and
    // fails in ParsePrimary as an unexpected end.
    if (expression.size() > kMaxLength)
        throw EvalError("expression longer than " + std::to_string(kMaxLength) + " bytes");
    return Parser(expression, row).Run();
}

}  // namespace MorvikGames::Utils
