/*
 * Reduces registration numbers to their digits, then tests their check digits or formats them. The
 * validator object holds the digits of the last SetString, which the three tests read; before any
 * call they are empty and each test fails on the length. The static methods work on their argument
 * alone.
 */
#include "platform/jovcomp/uValidaDocs.h"

#include <algorithm>

namespace folha {

namespace {

// Equal digits need their own test because they can satisfy the arithmetic: for 11111111111 the
// CPF sums are 54 and 65, and both 540 and 650 leave 1 modulo 11.
bool Repetido(const std::string &d) {
    return std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; });
}

} // namespace

void TCNPJ_CPF_CEI_CAEPF_JOV::SetString(const std::string &prTexto) {
    FDigitos.clear();
    for (char c : prTexto)
        if (c >= '0' && c <= '9')
            FDigitos += c;
}

bool TCNPJ_CPF_CEI_CAEPF_JOV::GetCNPJ_OK() const {
    const std::string &d = FDigitos;
    if (d.size() != 14 || Repetido(d))
        return false;
    const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (d[size_t(i)] - '0') * pesos1[i];
    // For 11222333000181 the first sum is 102, remainder 3, so the digit is 8; the second sum,
    // which includes that 8, is 120, remainder 10, giving 1. Remainders 0 and 1 would give 11 and
    // 10, which are not single digits, hence 0.
    const int dv1 = soma % 11 < 2 ? 0 : 11 - soma % 11;
    soma = 0;
    for (int i = 0; i < 13; ++i)
        soma += (d[size_t(i)] - '0') * pesos2[i];
    const int dv2 = soma % 11 < 2 ? 0 : 11 - soma % 11;
    return d[12] - '0' == dv1 && d[13] - '0' == dv2;
}

bool TCNPJ_CPF_CEI_CAEPF_JOV::GetCPF_OK() const {
    const std::string &d = FDigitos;
    if (d.size() != 11 || Repetido(d))
        return false;
    // Weights run from n + 1 down to 2. For 12345678909 the first sum is 210, and 2100 modulo 11
    // is 10, taken as 0; the second is 255, and 2550 modulo 11 is 9.
    const auto dv = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (d[size_t(i)] - '0') * (n + 1 - i);
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    };
    return d[9] - '0' == dv(9) && d[10] - '0' == dv(10);
}

bool TCNPJ_CPF_CEI_CAEPF_JOV::GetCEI_OK() const {
    const std::string &d = FDigitos;
    if (d.size() != 12 || Repetido(d))
        return false;
    // Weights 7 4 1 8 5 2 1 6 3 7 4 over the first eleven digits; the check digit is 10 minus the last digit
    // of the sum of the product's units and tens.
    const int pesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += (d[size_t(i)] - '0') * pesos[i];
    // A sum of 48 gives 8 + 4 = 12, hence check digit 8. The hundreds are dropped, and the outer
    // modulo turns a result of 10 into 0.
    const int t = soma % 10 + soma / 10 % 10;
    return d[11] - '0' == (10 - t % 10) % 10;
}

std::string TCNPJ_CPF_CEI_CAEPF_JOV::SemPontuacao(const std::string &prTexto) {
    std::string r;
    for (char c : prTexto)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

// Check digits are not tested here, so a mistyped number of the right length still gets a kind and
// a mask.
TTipoDocumento TCNPJ_CPF_CEI_CAEPF_JOV::GetTipoDocumento(const std::string &prTexto, bool prCAEPF) {
    switch (SemPontuacao(prTexto).size()) {
    case 14:
        return prCAEPF ? TTipoDocumento::tdCAEPF : TTipoDocumento::tdCNPJ;
    case 11:
        return TTipoDocumento::tdCPF;
    case 12:
        return TTipoDocumento::tdCEI;
    default:
        return TTipoDocumento::tdNenhum;
    }
}

std::string TCNPJ_CPF_CEI_CAEPF_JOV::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(const std::string &prTexto, bool prCAEPF) {
    const std::string n = SemPontuacao(prTexto);
    // The kind fixes the length of n, so the substr positions below stay within it.
    switch (GetTipoDocumento(n, prCAEPF)) {
    case TTipoDocumento::tdCNPJ:
        return n.substr(0, 2) + "." + n.substr(2, 3) + "." + n.substr(5, 3) + "/" + n.substr(8, 4) + "-" + n.substr(12);
    case TTipoDocumento::tdCAEPF:
        return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3) + "/" + n.substr(9, 3) + "-" + n.substr(12);
    case TTipoDocumento::tdCPF:
        return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3) + "-" + n.substr(9);
    case TTipoDocumento::tdCEI:
        return n.substr(0, 2) + "." + n.substr(2, 3) + "." + n.substr(5, 5) + "/" + n.substr(10);
    default:
        return prTexto;
    }
}

std::string TipoDocumentoToStr(TTipoDocumento prTipo) {
    switch (prTipo) {
    case TTipoDocumento::tdCNPJ:
        return "CNPJ";
    case TTipoDocumento::tdCPF:
        return "CPF";
    case TTipoDocumento::tdCEI:
        return "CEI";
    case TTipoDocumento::tdCAEPF:
        return "CAEPF";
    default:
        return "";
    }
}

} // namespace folha
