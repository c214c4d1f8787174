// Senior's codes for what this system codes otherwise: the employee type, the notice and the dismissal
// cause of a termination, the reasons of salary changes and the composite codes of job functions, cost
// centres and schedules. Pure functions of their arguments.
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <cstdio>

namespace folha {

// Only 2 is kept apart; any other value, zero included, counts as type 1.
std::string TModeloExpOutSisSenior::GetTipoColaborador(int prContrCol) { return prContrCol == 2 ? "2" : "1"; }

// Caps the days at 30. GetDiasAvisoIndAcresc gives what lies above, so for 30 days or more the two
// add up to the argument: 42 is 30 and 12, while 30 is 30 and 0.
std::string TModeloExpOutSisSenior::GetDiasAvisoInd(int prDiasInd) { return std::to_string(std::min(30, prDiasInd)); }

std::string TModeloExpOutSisSenior::GetDiasAvisoIndAcresc(int prDiasInd) {
    return std::to_string(std::max(0, prDiasInd - 30));
}

// The first rule that fits wins, so the order matters. Thirty days worked give 1 even when the
// notice is marked as indemnified, and a waiver is preferred to a new job when both are set.
// Whatever is left gives 6.
std::string TModeloExpOutSisSenior::GetTipoAvisoPrevio(int prDiasTrab, TAvPResc prAvPrepRes, bool prDispensaAvPrev,
                                                       bool prNovoEmprego) {
    if (prDiasTrab >= 30)
        return "1";
    if (prAvPrepRes == TAvPResc::aprIndenizado)
        return "2";
    if (prDispensaAvPrev)
        return "3";
    if (prNovoEmprego)
        return "4";
    if (prAvPrepRes == TAvPResc::aprDescontado)
        return "5";
    return "6";
}

// Movement type 1 looks only at the eSocial reason and the initiative. Type 0 tries the eSocial
// reason, then the FGTS code, then the RAIS reason. An empty result means that no rule fits, and
// GetCausaDem turns it into 99.
std::string TModeloExpOutSisSenior::GetCausaDemissao(int prTipoMov, int prCodSaque, int prCodMoteSocialResc,
                                                     int prCodMotRais, TIniPResc prIniciativa) {
    if (prTipoMov == 1) {
        if (prCodMoteSocialResc == 99)
            return "7";
        // Reason 13 needs a known initiative; with neither of the two it falls through to 6.
        if (prCodMoteSocialResc == 13 && prIniciativa == TIniPResc::iprEmpresa)
            return "24";
        if (prCodMoteSocialResc == 13 && prIniciativa == TIniPResc::iprColaborador)
            return "25";
        return "6";
    }
    if (prTipoMov != 0)
        return "";
    // The FGTS withdrawal code as "00-04" (two digits, a hyphen, two digits).
    char saque[16];
    // The code is split at its last two digits: 4 gives 00-04, 105 gives 01-05 and 400 gives
    // 04-00.
    std::snprintf(saque, sizeof saque, "%02d-%02d", (prCodSaque / 100) % 100, prCodSaque % 100);
    const std::string s = saque;
    // These reasons decide alone, before the FGTS code is looked at: reason 2 with code 4 gives 2,
    // not 11.
    switch (prCodMoteSocialResc) {
    case 1:
        return "1";
    case 2:
        return "2";
    case 5:
        return "5";
    case 10:
        return "8";
    case 3:
        return "13";
    case 4:
        return "14";
    default:
        break;
    }
    // Tested before reason 6, so reason 6 with code 00-04 gives 11 and not 12.
    if (s == "00-04")
        return "11";
    if (prCodMoteSocialResc == 6 || s == "01-05" || s == "04-00")
        return "12";
    if (s == "03-00")
        return "15";
    // The last resort. The results do not follow the order of the RAIS codes: 78 gives 19 while 73
    // gives 20.
    switch (prCodMotRais) {
    case 20:
        return "3";
    case 21:
        return "4";
    case 70:
        return "16";
    case 71:
        return "17";
    case 72:
        return "18";
    case 78:
        return "19";
    case 73:
        return "20";
    case 74:
        return "21";
    case 76:
        return "22";
    case 75:
        return "23";
    default:
        return "";
    }
}

// The code is the place in this list counted from 1, so inserting or moving a row changes the
// codes after it. "PROMOÇÃO VERTICAL" loses its accents, matches the twelfth row and gives 12. A
// description not listed gives an empty string.
std::string TModeloExpOutSisSenior::GetCodMotivoAlt(const std::string &prDescricao) {
    // Compared as written, row 8 included.
    static const char *const Motivos[] = {"ADMISSAO",
                                          "ESPONTANEO",
                                          "C.C.T.",
                                          "MUDANCA DE FUNCAO",
                                          "ANT. DISSIDIO",
                                          "PROMOCAO HORIZONTAL",
                                          "AJUSTE DE ENQUADRAMENTO",
                                          "TRANNSFERENCIA DE EMPRESA",
                                          "MUDANCA DE ESCALA",
                                          "RECRUTAMENTO INTERNO",
                                          "TRANSFERENCIA DE SETOR",
                                          "PROMOCAO VERTICAL",
                                          "TROCA DE HORARIO",
                                          "MUDANCA DE TURNO"};
    const std::string descricao = TString_JOV::GetTiraAcentos(prDescricao);
    for (size_t i = 0; i < std::size(Motivos); ++i)
        if (SameText(descricao, Motivos[i]))
            return std::to_string(i + 1);
    return "";
}

// Plan 2 and function 15 give 2.15. Only a zero function gives an empty code; a zero plan is
// written as it is.
std::string TModeloExpOutSisSenior::GetTrocaFuncao(int prCodPlaFuc, int prCodTFuc) {
    return prCodTFuc == 0 ? std::string() : std::to_string(prCodPlaFuc) + "." + std::to_string(prCodTFuc);
}

// Built like the function code, and empty when the second number is zero.
std::string TModeloExpOutSisSenior::GetTrocaCCusto(int prCodigo, int prCodTPcc) {
    return prCodTPcc == 0 ? std::string() : std::to_string(prCodigo) + "." + std::to_string(prCodTPcc);
}

} // namespace folha
