/*
 * Builds the statements for income-tax reductions, their brackets and their items from integer
 * codes, through one shared formatter. The bracket manager overrides CommandText, so each of its
 * selects also refills faixas_, the typed copy that Faixas() returns. The other two managers use
 * the inherited CommandText and keep no copy.
 */
#include "foundation/uQRHF_TABELAS_TIRREDUCAODBMGR.h"

#include <cstdio>

namespace folha {

namespace irreducao_detail {
//! printf-style statement with integer arguments only.
template <class... Args> std::string Formata(const char *fmt, Args... args) {
    // snprintf cuts off text beyond 511 characters without an error, so every statement must fit
    // once its numbers are filled in. Arguments must match the %d marks in number and type.
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}
} // namespace irreducao_detail

using irreducao_detail::Formata;

// --- reductions ---------------------------------------------------------------------------------
void TQRHF_TABELAS_TIRREDUCAOMGR::Select_Consulta(int prCodIR) {
    // The left join keeps reductions whose calculation type has no description. With BDCODIR fixed
    // by the filter, the order is in effect latest month first.
    CommandText(Formata("select R.*, T.BDDESCTCA from QRHF_TABELAS_TIRREDUCAO R left outer join "
                        "QRH_BASE_TTIPOCALCAVUL T on (T.BDCODTCA = R.BDCODTCA) where R.BDCODIR = %d order by "
                        "R.BDCODIR desc, R.BDREFIR desc",
                        prCodIR));
}
void TQRHF_TABELAS_TIRREDUCAOMGR::Select_Edit(int prCodIR, int prCodIRRed) {
    CommandText(
        Formata("select * from QRHF_TABELAS_TIRREDUCAO where BDCODIR = %d and BDCODIRRED = %d", prCodIR, prCodIRRed));
}
void TQRHF_TABELAS_TIRREDUCAOMGR::Select_Edit_Ref(int prCodIR, int prRefIR) {
    CommandText(Formata("select * from QRHF_TABELAS_TIRREDUCAO where BDCODIR = %d and BDREFIR = %d", prCodIR, prRefIR));
}

// --- brackets -----------------------------------------------------------------------------------
bool TQRHF_TABELAS_TIRREDFAIXASMGR::Inicializa() {
    TMgr::Inicializa();
    // Drops the typed brackets along with the base state, so none survive from an earlier load.
    faixas_.clear();
    return true;
}

void TQRHF_TABELAS_TIRREDFAIXASMGR::CommandText(const std::string &sql, TExecuteAs mode, bool unused) {
    TMgr::CommandText(sql, mode, unused);
    // An executed statement brings no rows, so the brackets already held stay as they are.
    if (mode == TExecuteAs::eaExecute)
        return;
    // Cleared before the column check, so a result without BDVALORATE leaves the list empty
    // instead of keeping the previous brackets.
    faixas_.clear();
    int c_ate = FindField("BDVALORATE"), c_ind = FindField("BDINDICE"), c_lim = FindField("BDLIMITEDED");
    if (c_ate < 0)
        return;
    // Brackets are kept in row order. A missing BDINDICE column gives factor 0 and a missing
    // BDLIMITEDED a default Currency; neither stops the load.
    for (First(); !Eof(); Next())
        faixas_.push_back({Fields(c_ate).AsCurrency(), c_ind < 0 ? 0.0 : Fields(c_ind).AsFloat(),
                           c_lim < 0 ? Currency() : Fields(c_lim).AsCurrency()});
    // The loop leaves the cursor at the end, so it is put back on the first row for callers that
    // read the fields.
    First();
}

void TQRHF_TABELAS_TIRREDFAIXASMGR::SelectFaixasIr(int prCodIR, int prCodIrRed) {
    CommandText(Formata("select F.* from QRHF_TABELAS_TIRREDFAIXAS F where F.BDCODIR = %d and F.BDCODIRRED = %d",
                        prCodIR, prCodIrRed));
}
void TQRHF_TABELAS_TIRREDFAIXASMGR::SelectConsultaFaixasIR(int prCodIr, int prCodIrRed) {
    // The left join adds the reduction's month and keeps brackets without a matching reduction,
    // with BDREFIR null.
    CommandText(Formata("select F.*, R.BDREFIR from QRHF_TABELAS_TIRREDFAIXAS F left outer join "
                        "QRHF_TABELAS_TIRREDUCAO R on (R.BDCODIR = F.BDCODIR and R.BDCODIRRED = F.BDCODIRRED)  where "
                        "F.BDCODIR = %d and F.BDCODIRRED = %d",
                        prCodIr, prCodIrRed));
}
void TQRHF_TABELAS_TIRREDFAIXASMGR::SelectFaixaReducaoCompetencia(int prCodIr, int prTipoCalc, int prCompetencia) {
    CommandText(Formata("select * from SP_QRHF_TAB_IR_REDUCAO(%d, %d, %d)", prCodIr, prTipoCalc, prCompetencia));
}

// --- items --------------------------------------------------------------------------------------
void TQRHF_TABELAS_TIRREDITENSMGR::SelectItensCalc(int prCodIR, int prCodIRRed) {
    CommandText(
        Formata("select * from QRHF_TABELAS_TIRREDITENS where BDCODIR = %d and BDCODIRRED = %d", prCodIR, prCodIRRed));
}
void TQRHF_TABELAS_TIRREDITENSMGR::SelectConsulta(int prCodIr, int prCodIrRed) {
    // BDDESCTIPOCALC is a null text column of 50 characters, so the field exists in the result
    // although the database supplies no value.
    CommandText(Formata("select I.*, cast(null as varchar(50)) BDDESCTIPOCALC from QRHF_TABELAS_TIRREDITENS I where "
                        "I.BDCODIR = %d and I.BDCODIRRED = %d",
                        prCodIr, prCodIrRed));
}
void TQRHF_TABELAS_TIRREDITENSMGR::DeleteItens(int prCodIR, int prCodIRRed) {
    // eaExecute marks a statement that returns no rows. Both codes are in the condition, so other
    // reductions of the same table code keep their items.
    CommandText(
        Formata("delete from QRHF_TABELAS_TIRREDITENS where BDCODIR = %d and BDCODIRRED = %d", prCodIR, prCodIRRed),
        TExecuteAs::eaExecute, false);
}

} // namespace folha
