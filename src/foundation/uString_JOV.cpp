/*
 * Measures, cuts, fills, masks and cleans UTF-8 text without a locale-aware library, working on
 * bytes and telling characters apart by their lead byte. Tamanho and Copia are the base: the fills
 * measure with the first and the cutting variants cut with the second, so a width never splits an
 * accented letter. Both masks turn the number into plain digits, regroup them in FormaBrasileira
 * and then fill on the left. The methods keep no state and return new strings.
 */
#include "foundation/uString_JOV.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <cctype>
#include <cstdio>

namespace folha {

// Continuation bytes have the form 10xxxxxx, so counting the others counts code points: "São" has
// four bytes and gives 3.
int TString_JOV::Tamanho(std::string_view prTexto) {
    int n = 0;
    for (unsigned char c : prTexto)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string TString_JOV::Copia(std::string_view prTexto, int prQuantidade) {
    int n = 0;
    size_t i = 0;
    for (; i < prTexto.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(prTexto[i]);
        if ((c & 0xC0) != 0x80) {
            // The stop comes at the lead byte of the next character, after the continuation bytes
            // of the last one kept. Copia("São", 2) therefore returns "Sã", which is three bytes.
            if (n == prQuantidade)
                break;
            ++n;
        }
    }
    return std::string(prTexto.substr(0, i));
}

std::string TString_JOV::GetPreencheDireita(std::string_view prTexto, int prTamanho, char prCaracter) {
    std::string r(prTexto);
    int falta = prTamanho - Tamanho(prTexto);
    if (falta > 0)
        r.append(size_t(falta), prCaracter);
    return r;
}

std::string TString_JOV::GetPreencheEsquerda(std::string_view prTexto, int prTamanho, char prCaracter) {
    int falta = prTamanho - Tamanho(prTexto);
    std::string r;
    if (falta > 0)
        r.assign(size_t(falta), prCaracter);
    r.append(prTexto);
    return r;
}

std::string TString_JOV::GetPreencheDireitaCortando(std::string_view prTexto, int prTamanho, char prCaracter) {
    return Copia(GetPreencheDireita(prTexto, prTamanho, prCaracter), prTamanho);
}

std::string TString_JOV::GetStrZero(long long prValor, int prTamanho) { return StrZero(prValor, prTamanho); }

namespace ustring_jov {

// Plain digits "-1234.56" (a point or none) in Brazilian form: thousands with ".", decimals after ",".
std::string FormaBrasileira(const std::string &digitos) {
    // The sign is taken off first so that it does not count as a digit when the thousands are
    // grouped.
    bool negativo = !digitos.empty() && digitos[0] == '-';
    std::string numero = negativo ? digitos.substr(1) : digitos;
    std::string inteiro = numero, fracao;
    if (auto p = numero.find('.'); p != std::string::npos) {
        inteiro = numero.substr(0, p);
        fracao = numero.substr(p + 1);
    }
    std::string agrupado;
    int conta = 0;
    for (auto it = inteiro.rbegin(); it != inteiro.rend(); ++it) {
        // The digits are read from the right, and the point goes in before the 4th, 7th and so on:
        // "1234567" becomes "1.234.567" with no point in front.
        if (conta > 0 && conta % 3 == 0)
            agrupado.insert(agrupado.begin(), '.');
        agrupado.insert(agrupado.begin(), *it);
        ++conta;
    }
    // A value that rounds to zero shows no sign.
    negativo = negativo && numero.find_first_not_of("0.") != std::string::npos;
    return (negativo ? "-" : "") + agrupado + (fracao.empty() ? "" : "," + fracao);
}

} // namespace ustring_jov

std::string TString_JOV::GetMascara(double prValor, int prTamanho, int prDecimais) {
    if (prDecimais < 0)
        prDecimais = 0;
    // Rounding comes before formatting because "%.*f" alone would round the binary value by its
    // own rule, not half away from zero.
    double arredondado = RoundTo(prValor, prDecimais, RoundingMode::HalfAwayFromZero);
    // Sized for the value: a large real has hundreds of digits, which a fixed buffer would cut.
    int n = std::snprintf(nullptr, 0, "%.*f", prDecimais, arredondado);
    std::string digitos(size_t(n > 0 ? n : 0), '\0');
    // The size passed counts the terminating null, which lands on the one the string already keeps
    // after its last character.
    std::snprintf(digitos.data(), digitos.size() + 1, "%.*f", prDecimais, arredondado);
    return GetPreencheEsquerda(ustring_jov::FormaBrasileira(digitos), prTamanho);
}

std::string TString_JOV::GetMascara(Currency prValor, int prTamanho, int prDecimais) {
    if (prDecimais < 0)
        prDecimais = 0;
    // Money has four decimals: more are zeros.
    std::string digitos = prValor.ToString(prDecimais);
    if (prDecimais > 4)
        digitos.append(size_t(prDecimais - 4), '0');
    return GetPreencheEsquerda(ustring_jov::FormaBrasileira(digitos), prTamanho);
}

std::string TString_JOV::MaiusculasAcentuadas(std::string_view prTexto) {
    std::string r;
    r.reserve(prTexto.size());
    for (size_t i = 0; i < prTexto.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(prTexto[i]);
        if (c < 0x80) {
            r += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        } else if (c == 0xC3 && i + 1 < prTexto.size()) {
            // U+00E0..U+00FE (à..þ, except ÷) are the lower forms of U+00C0..U+00DE.
            unsigned char d = static_cast<unsigned char>(prTexto[i + 1]);
            // Lower and upper forms lie 0x20 apart in the second byte: "é" is C3 A9 and "É" is C3
            // 89. The length in bytes does not change, and "ÿ" stays as it is because its capital
            // lies outside this block.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7)
                d = static_cast<unsigned char>(d - 0x20);
            r += static_cast<char>(c);
            r += static_cast<char>(d);
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

std::string TString_JOV::GetStrZero(Currency prValor, int prTamanho, int prDecimais) {
    int64_t unidades = prValor.Raw(); // ten-thousandths
    int64_t divisor = 1;
    // With two decimals the divisor is 100: 1234.56 is held as 12345600, and (12345600 + 50) / 100
    // gives 123456.
    for (int i = prDecimais; i < 4; ++i)
        divisor *= 10;
    const bool negativo = unidades < 0;
    // The sign is set aside so that adding half the divisor rounds away from zero on both sides:
    // -0.005 to two decimals gives -1, not 0.
    if (negativo)
        unidades = -unidades;
    int64_t valor = (unidades + divisor / 2) / divisor;
    for (int i = 4; i < prDecimais; ++i)
        valor *= 10;
    return GetStrZero(static_cast<long long>(negativo ? -valor : valor), prTamanho);
}

// The cut keeps the start of the text, so a long value loses its right end: "12345" in width 3
// gives "123".
std::string TString_JOV::GetPreencheEsquerdaCortando(std::string_view prTexto, int prTamanho, char prCaracter) {
    return Copia(GetPreencheEsquerda(prTexto, prTamanho, prCaracter), prTamanho);
}

std::string TString_JOV::GetPrimeiroEmail(std::string_view prTexto) {
    // Leading separators are skipped first; otherwise a text that begins with ";" would give an
    // empty address.
    const size_t inicio = prTexto.find_first_not_of(";, ");
    if (inicio == std::string_view::npos)
        return "";
    const std::string_view resto = prTexto.substr(inicio);
    return std::string(resto.substr(0, resto.find_first_of(";, ")));
}

std::string TString_JOV::GetRetornaSoNumeros(std::string_view prTexto) {
    std::string r;
    for (char c : prTexto)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

std::string TString_JOV::GetTiraTodosSinais(std::string_view prTexto) {
    std::string r;
    for (char c : prTexto) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept whole so that no accented letter is broken, which also keeps
        // symbols outside ASCII such as "º". The unsigned value matters, since isalnum is
        // undefined for a negative char.
        if (u >= 0x80 || std::isalnum(u) || c == ' ')
            r += c;
    }
    return r;
}

std::string TString_JOV::GetTiraAcentos(std::string_view prTexto) {
    // The Latin-1 letters of Portuguese (and their neighbours), as their two UTF-8 bytes C3 xx.
    static const char *const plano = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    std::string r;
    for (size_t i = 0; i < prTexto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(prTexto[i]);
        if (c == 0xC3 && i + 1 < prTexto.size()) {
            const unsigned char d = static_cast<unsigned char>(prTexto[i + 1]);
            // The second byte minus 0x80 is the position in the table: "ã" is C3 A3, position 35,
            // which holds "a". The signs × and ÷ are shut out here and stay in the text, so their
            // places in the table only keep the others aligned.
            if (d >= 0x80 && d <= 0xBF && d != 0x97 && d != 0xB7) {
                r += plano[d - 0x80];
                ++i;
                continue;
            }
        }
        r += prTexto[i];
    }
    return r;
}

std::string TString_JOV::GetFormataTextoPadraoJOV(std::string_view prTexto, bool prPrimeiraMaiuscula) {
    std::string t;
    for (const char ch : Trim(prTexto))
        if (ch != ' ' || t.empty() || t.back() != ' ')
            t += ch;
    // Only a plain a to z is raised; an accented first letter begins with a byte above 0x7F and
    // stays lower-case.
    if (prPrimeiraMaiuscula && !t.empty() && t[0] >= 'a' && t[0] <= 'z')
        t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

std::string TString_JOV::GetStrTran(std::string_view prTexto, std::string_view prDe, std::string_view prPara) {
    std::string r(prTexto);
    // An empty search text is found at every position, so the loop below would not end.
    if (prDe.empty())
        return r;
    // The search goes on after the inserted text, so replacing "a" with "aa" ends. It is a single
    // pass: three blanks, with two replaced by one, leave two.
    for (size_t p = r.find(prDe); p != std::string::npos; p = r.find(prDe, p + prPara.size()))
        r.replace(p, prDe.size(), prPara);
    return r;
}

} // namespace folha
