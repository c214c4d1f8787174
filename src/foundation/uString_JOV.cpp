#include "foundation/uString_JOV.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <cmath>
#include <cstdio>

namespace folha {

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

std::string TString_JOV::GetMascara(double prValor, int prTamanho, int prDecimais) {
    if (prDecimais < 0)
        prDecimais = 0;
    double arredondado = RoundTo(prValor, prDecimais, RoundingMode::HalfAwayFromZero);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", prDecimais, std::fabs(arredondado));
    std::string digitos(buf);
    std::string inteiro = digitos, fracao;
    if (auto p = digitos.find('.'); p != std::string::npos) {
        inteiro = digitos.substr(0, p);
        fracao = digitos.substr(p + 1);
    }
    std::string agrupado;
    int conta = 0;
    for (auto it = inteiro.rbegin(); it != inteiro.rend(); ++it) {
        if (conta > 0 && conta % 3 == 0)
            agrupado.insert(agrupado.begin(), '.');
        agrupado.insert(agrupado.begin(), *it);
        ++conta;
    }
    bool negativo = arredondado < 0 && (digitos.find_first_not_of("0.") != std::string::npos);
    std::string texto = (negativo ? "-" : "") + agrupado + (fracao.empty() ? "" : "," + fracao);
    return GetPreencheEsquerda(texto, prTamanho);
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

} // namespace folha
