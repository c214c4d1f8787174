/*
 * Selects whole-day absences and counts those that fall in a stretch of days. One selection serves
 * a single employee by months, the other several employees by dates; both leave their rows in this
 * object, and the counting methods walk that same cursor, so a selection must come first and the
 * position is lost after a count. FaltasDoColaboradorEntre also relies on the order and index set
 * by the selection of several employees.
 */
#include "platform/ombrel/uFaltasItensMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

#include "platform/Referencia.h"

#include <cstdlib>
#include <utility>

namespace folha {

namespace faltasitens {

//! A month "YYYYMM" as a number, 0 when it is not one.
int Mes(const std::string &prRef) {
    // Six digits exactly, so atoi can neither overflow nor stop halfway; "202413" passes this test
    // but falls to 0 on its month, 13.
    if (prRef.size() != 6 || prRef.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int r = std::atoi(prRef.c_str());
    return r % 100 >= 1 && r % 100 <= 12 ? r : 0;
}

} // namespace faltasitens

// An end that Mes turns into 0 becomes a far date, so the query always binds two real limits.
// "202401" and "202403" give 01/01/2024 to 31/03/2024; "" and "202403" start at 01/01/1900.
std::pair<TDateTime, TDateTime> TFaltasItensMGR::JanelaFalRef(const std::string &prRefIni,
                                                              const std::string &prRefFim) {
    const int ini = faltasitens::Mes(prRefIni), fim = faltasitens::Mes(prRefFim);
    return {ini ? TDateTime::EncodeDate(ini / 100, ini % 100, 1) : TDateTime::EncodeDate(1900, 1, 1),
            fim ? UltimoDiaMes(fim) : TDateTime::EncodeDate(9999, 12, 31)};
}

void TFaltasItensMGR::SelectFalRef(int prCodEmp, int prCodCol, const std::string &prRefIni,
                                   const std::string &prRefFim) {
    const auto [de, ate] = JanelaFalRef(prRefIni, prRefFim);
    CommandText("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDTIPODESCFAL, BDTIPODSRFAL, "
                "BDINDEVIDAFAL from QRH_EMP_TFALTAS_ITENS where BDCODEMP = ? and BDCODCOL = ? and BDDATAFAL "
                "between ? and ? and BDTIPOFAL in (1, 2) order by BDDATAFAL",
                {Variant(prCodEmp), Variant(prCodCol), Variant(de), Variant(ate)});
}

void TFaltasItensMGR::SelectFalRef(const std::string &prCodEmp, const std::string &prCodCol, TDateTime prDataIni,
                                   TDateTime prDataFim) {
    // The date placeholders come first and the code conditions are appended as text, so the two
    // bound dates keep their places whether or not a condition is present.
    std::string where = " where BDDATAFAL between ? and ? and BDTIPOFAL in (1, 2)";
    for (const auto &[cond, coluna] : {std::pair{&prCodEmp, "BDCODEMP"}, std::pair{&prCodCol, "BDCODCOL"}})
        if (const std::string c = CondicaoCodigos(*cond, coluna); !c.empty())
            where += " and " + c;
    CommandText("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDTIPODESCFAL, BDTIPODSRFAL, "
                "BDINDEVIDAFAL from QRH_EMP_TFALTAS_ITENS" +
                    where + " order by BDCODEMP, BDCODCOL, BDDATAFAL",
                {Variant(prDataIni), Variant(prDataFim)});
    // Same leading columns as the order by; the search by company and employee uses them.
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

int TFaltasItensMGR::FaltasEntre(TDateTime prIni, TDateTime prFim) {
    int n = 0;
    // Counts rows, not distinct days: two entries on one date add 2. An empty selection gives 0.
    for (First(); !Eof(); Next()) {
        const int dia = GetDATAFAL().DateNumber();
        n += dia >= prIni.DateNumber() && dia <= prFim.DateNumber();
    }
    return n;
}

int TFaltasItensMGR::FaltasDoColaboradorEntre(int prCodEmp, int prCodCol, TDateTime prIni, TDateTime prFim) {
    if (IsEmpty() || !SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return 0;
    // The selection is in employee order: his rows follow the first one found.
    int n = 0;
    // Stops at the first row of another employee, which is right only while his rows are
    // contiguous. Rows outside the dates are passed over without ending the walk.
    for (; !Eof() && GetCODEMP() == prCodEmp && GetCODCOL() == prCodCol; Next()) {
        const int dia = GetDATAFAL().DateNumber();
        n += dia >= prIni.DateNumber() && dia <= prFim.DateNumber();
    }
    return n;
}

} // namespace folha
