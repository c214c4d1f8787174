/*
 * SQL statements are put together here to select vacations, their months and their pay items, and
 * each method leaves its result open on the manager for the caller to walk. The company and
 * employee conditions arrive as SQL text on BDCODEMP and BDCODCOL, and are made to fit each
 * statement by replacing the column name with its aliased form. An empty condition leaves that
 * filter out. The vacation key (company, employee, acquisition start and vacation code) ties the
 * tables together throughout.
 */
#include "engine/uFeriasVerbasDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uReferencia_JOV.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace {

//! " where" clause of the company and employee conditions, their columns named with the alias given.
std::string Onde(const std::string &prCondEmp, const std::string &prCondCol, const std::string &prAlias = "") {
    // Upper-casing lets the column name be found in whatever case it came, but it also changes any
    // quoted text in the condition. With the alias "F.", "bdcodemp = 1" becomes "F.BDCODEMP = 1";
    // with no alias the names stay as they are.
    std::string where;
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondEmp), "BDCODEMP", prAlias + "BDCODEMP"));
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondCol), "BDCODCOL", prAlias + "BDCODCOL"));
    return where;
}

} // namespace

TVerbaRFEMGR *TVerbaRFEMGR::CreateMgr_Provisao(TComponent *prOwner) {
    return Criar(prOwner, Modulos.Consulta, TPostType::tpTable, "tbVerbaRFe_Provisao");
}

// Asking for a null company brings the table's columns without its stored rows.
void TVerbaRFEMGR::PrepareGravacao() { PreparaVazia("select * from QRHF_EMP_TVERBARFE where  BDCODEMP is null"); }

void TVerbaRFEMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef) {
    const std::string emp = UpperCase(prEmp), col = UpperCase(prCol);
    // The parenthesis opened before the FERIAS keys stays open while the conditions below are
    // appended to the join, and is closed only after the month test.
    std::string join =
        "join QRH_BASE_TVERBAS TVER on (TVER.BDCODVER = FER.BDCODVER) join QRH_EMP_TFERIAS FERIAS on "
        "(FERIAS.BDCODEMP = FER.BDCODEMP and FERIAS.BDCODCOL = FER.BDCODCOL and FERIAS.BDINIPERAQUISFE = "
        "FER.BDINIPERAQUISFE and FERIAS.BDCODFE = FER.BDCODFE";
    std::string where;
    if (!emp.empty()) {
        where += AnsiReplaceStrEmpresa(emp, "FER.BDCODEMP");
        // The keys on both sides are equal, so repeating the condition on FERIAS only restates for
        // the vacation what is asked of its items.
        join += " and (" + AnsiReplaceStrEmpresa(emp, "FERIAS.BDCODEMP") + ") ";
    }
    if (!col.empty()) {
        where += (where.empty() ? "" : " and ") + StringReplace(col, "BDCODCOL", "FER.BDCODCOL");
        join += " and (" + StringReplace(col, "BDCODCOL", "FERIAS.BDCODCOL") + ") ";
    }
    // A month of 0 means no month filter: the items of all the months of the chosen vacations
    // come.
    if (prRef != 0) {
        // The vacation touches the month: its enjoyment starts or ends in it, its allowance is paid in
        // it, or its enjoyment covers the whole month.
        TReferencia_JOV referencia;
        referencia.SetReferencia(prRef);
        const std::string primeiro = QuotedStr(referencia.GetPriDiaToStr(TTypeFormatoData::MMDDYYYY_SEP));
        const std::string ultimo = QuotedStr(referencia.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP));
        const std::string mes = std::to_string(prRef);
        // The last test is for long vacations: one from 20/01 to 05/03 neither starts nor ends in
        // February, yet covers it whole. These tests choose the vacation; the separate one on
        // BDREFFE then keeps only that month's items, not those of its other months.
        join += " and (((FERIAS.BDINIPERGOZOFE between " + primeiro + " and " + ultimo +
                ") or (FERIAS.BDFIMPERGOZOFE between " + primeiro + " and " + ultimo +
                ") or (FERIAS.BDREFPAGABOFE = " + mes + ") or ((" + primeiro +
                " between FERIAS.BDINIPERGOZOFE and FERIAS.BDFIMPERGOZOFE) and (" + ultimo +
                " between FERIAS.BDINIPERGOZOFE and FERIAS.BDFIMPERGOZOFE))))";
        where += (where.empty() ? "" : " and ") + std::string(" FER.BDREFFE = ") + mes;
    }
    join += ") ";
    if (!where.empty())
        where = " where " + where;
    // The row's own columns by name: the vacation record's flag and service time are read from the record.
    const std::string sql = "select FER.BDCODEMP, FER.BDCODCOL, FER.BDINIPERAQUISFE, FER.BDCODFE, FER.BDREFFE, "
                            "FER.BDCODVER, FER.BDCODVERFN, FER.BDREFVRFE, FER.BDREFAUXVRFE, FER.BDVALVRFE, "
                            "FER.BDIGNREFVRFE, FER.BDIGNREFAVRFE, FER.BDIGNVALVRFE, FER.BDALTINT, FER.BDFORMREF, "
                            "FER.BDFORMREFAUX, FER.BDFORMVAL, FER.BDCOMPESP, FER.BDORDEMDETALHE, FER.BDDETALHERFE, "
                            "FERIAS.BDCALCA13FE, FERIAS.BDTEMPOSERVFE, TVER.BDCLAVER from QRHF_EMP_TVERBARFE FER " +
                            join + where + " order by FER.BDCODEMP, FER.BDCODCOL, FER.BDREFFE, FER.BDCODVER ";
    // The text is handed over before the statement runs, so this step does not depend on the query
    // succeeding.
    SalvaTextoArquivoProjeto("VerbasFeriasRefFolhaNormal.sql", sql);
    CommandText(sql);
}

// Two sources are stacked into one list for a single vacation: the payroll items of its months and
// the alimony of each beneficiary. Both must give the same number of columns in the same order,
// and the first select names them.
void TVerbaRFEMGR::Select_CalcFerias(int prEmp, int prCol, const std::string &prIniPerAquisFe, int prCodFe) {
    // The acquisition start comes from the caller: it is bound, never spliced into the statement.
    const std::string ferias = " where BDCODEMP = " + std::to_string(prEmp) +
                               " and BDCODCOL = " + std::to_string(prCol) +
                               " and BDINIPERAQUISFE = cast(? as date) and BDCODFE = " + std::to_string(prCodFe);
    // The alias X is needed here because the beneficiary table joined below has company and
    // employee columns of the same names.
    const std::string pensao = " where X.BDCODEMP = " + std::to_string(prEmp) +
                               " and X.BDCODCOL = " + std::to_string(prCol) +
                               " and X.BDINIPERAQUISFE = cast(? as date) and X.BDCODFE = " + std::to_string(prCodFe);
    // BDORDEMDETALHE holds the month in the first part and the beneficiary's code in the second.
    // The month's text is cut from the number: 202403 gives "03" from position 5 and "2024" from
    // position 1, hence "03/2024". The acquisition start is bound twice, once for each part of the
    // union.
    CommandText("select BDCODVER, BDREFVRFE BDREFV, BDREFAUXVRFE BDREFAUXV, BDVALVRFE BDVALV, BDIGNREFAVRFE "
                "BDIGNREFAV, BDIGNREFVRFE BDIGNREFV, BDIGNVALVRFE BDIGNVALV, BDREFFE BDORDEMDETALHE, "
                "'.  Demonstrativo folha: ' || SUBSTRING(CAST(BDREFFE AS VARCHAR(6)) FROM 5 for 2) || '/' || "
                "SUBSTRING(CAST(BDREFFE AS VARCHAR(6)) FROM 1 for 4) BDDETALHE from QRHF_EMP_TVERBARFE" +
                    ferias +
                    " union all select X.BDCODVER, X.BDREFPEND, X.BDREFAUXPEND, X.BDVALPEND, 'FALSE', 'FALSE', "
                    "'FALSE', X.BDCODBENEF, 'Dependente: ' || Y.BDNOMBENEF from QRHF_EMP_TFEPENSAO_DEP X "
                    "join QRH_EMP_TCOLCON_BENEF Y on (Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and "
                    "Y.BDCODBENEF = X.BDCODBENEF) " +
                    pensao,
                {Variant(prIniPerAquisFe), Variant(prIniPerAquisFe)});
}

void TVerbaRFEMGR::Select_Provisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    // The condition travels to the procedure as a string argument, not as part of this statement,
    // so it is quoted whole and its columns carry the alias VFER. A blank one is passed as the SQL
    // null, without quotes.
    const std::string emp = Trim(prEmp).empty() ? "null" : QuotedStr(AnsiReplaceStrEmpresa(prEmp, "VFER.BDCODEMP"));
    const std::string col = Trim(prCol).empty() ? "null" : QuotedStr(StringReplace(prCol, "BDCODCOL", "VFER.BDCODCOL"));
    SetCompentencia(prRef);
    CommandText("select * from SP_FERIAS_PROVISAO(" + emp + ", " + col + ", " + std::to_string(prRef) + ")");
}

// Brings the items of vacations that satisfy prFerias, have no item of class prSem and, when prCom
// is given, have one of class prCom. The class tests decide on the vacation as a whole, so its
// items of other classes come too.
void TVerbaRFEMGR::SelectVerbasFe(const std::string &prEmp, const std::string &prCol, const std::string &prFerias,
                                  const std::string &prSem, const std::string &prCom) {
    std::string where;
    if (!Trim(prEmp).empty())
        where = AnsiReplaceStrEmpresa(UpperCase(prEmp), "VERFE.BDCODEMP");
    if (!Trim(prCol).empty())
        where += (where.empty() ? "" : " and ") + StringReplace(UpperCase(prCol), "BDCODCOL", "VERFE.BDCODCOL");
    // The trailing "and" always has something to join, since the test on the vacation is appended
    // in every case.
    if (!where.empty())
        where += " and ";
    // An item of the class among the vacation's own items (V2 over the same vacation as FER).
    auto Item = [](const std::string &prClasse) {
        // The subquery refers to FER, so it can stand only inside the "exists" over the vacations.
        // The class is a "like" pattern: "3.002.%" takes in whatever lies below 3.002.
        return "exists (select 1 from QRHF_EMP_TVERBAFE V2 join QRH_BASE_TVERBAS V2A on (V2A.BDCODVER = "
               "V2.BDCODVER) where V2.BDCODEMP = FER.BDCODEMP and V2.BDCODCOL = FER.BDCODCOL and "
               "V2.BDINIPERAQUISFE = FER.BDINIPERAQUISFE and V2.BDCODFE = FER.BDCODFE and V2A.BDCLAVER like '" +
               prClasse + "')";
    };
    // This "exists" is left open so that the prCom test can still be added within it; the last
    // parenthesis of the statement closes it.
    std::string ferias = "exists (select 1 from QRH_EMP_TFERIAS FER where FER.BDCODEMP = VERFE.BDCODEMP and "
                         "FER.BDCODCOL = VERFE.BDCODCOL and FER.BDINIPERAQUISFE = VERFE.BDINIPERAQUISFE and "
                         "FER.BDCODFE = VERFE.BDCODFE and " +
                         prFerias + " and not " + Item(prSem);
    if (!prCom.empty())
        ferias += " and " + Item(prCom);
    CommandText(" select VERFE.*, VERB.BDCLAVER  from QRHF_EMP_TVERBAFE VERFE  join QRH_BASE_TVERBAS VERB on "
                "(VERFE.BDCODVER = VERB.BDCODVER)  where " +
                where + ferias + ")");
}

namespace {
// The vacations the emergency-benefit rule concerns: enjoyed from 01/03/2020 on ("03-01-2020" is read
// month first), and for the allowance kinds also those whose allowance was paid from 03/2020 on.
const char *GozoDesde2020 = "(FER.BDINIPERGOZOFE >= '03-01-2020')";
// The outer parentheses matter: the text is placed among "and" conditions, and a bare "or" would
// let vacations through without the key or class tests. A vacation with no enjoyment start can
// still qualify by its allowance month.
const char *GozoOuAbonoDesde2020 = "(FER.BDINIPERGOZOFE >= '03-01-2020' or FER.BDREFPAGABOFE >= 202003)";
} // namespace

void TVerbaRFEMGR::Select_VerbasFerias(const std::string &prEmp, const std::string &prCol) {
    // The empty last argument means that no class has to be present, only that 3.002 is absent.
    SelectVerbasFe(prEmp, prCol, GozoDesde2020, "3.002.%", "");
}

void TVerbaRFEMGR::Select_VerbasFeriasAbono(const std::string &prEmp, const std::string &prCol) {
    // Days sold must be above zero, so a vacation merely enjoyed in the period is left out.
    SelectVerbasFe(prEmp, prCol, std::string(GozoOuAbonoDesde2020) + " and (FER.BDQTDABONOFE > 0)", "3.004.%", "");
}

void TVerbaRFEMGR::Select_VerbasFeriasDobro(const std::string &prEmp, const std::string &prCol) {
    // A vacation qualifies with an item of 3.005 and none of 3.006; having both, or neither,
    // leaves it out.
    SelectVerbasFe(prEmp, prCol, GozoDesde2020, "3.006.%", "3.005.%");
}

void TVerbaRFEMGR::Select_VerbasAbonoFeriasDobro(const std::string &prEmp, const std::string &prCol) {
    // No test on the days sold is made here: the presence of a 3.007 item does the selecting.
    SelectVerbasFe(prEmp, prCol, GozoOuAbonoDesde2020, "3.008.%", "3.007.%");
}

bool TVerbaRFEMGR::GetCALCA13FE() {
    // The column comes with Select_Calc but not, for example, with Select_CalcFerias, so its
    // presence is checked before it is read. A missing column or the end of the rows answers
    // false.
    if (FieldCount() == 0 || FindField("BDCALCA13FE") < 0 || Eof())
        return false;
    return tabela::TextoParaBool(FN("BDCALCA13FE").AsString());
}

// Needs a current result with BDREFFE in it. Select_CalcFerias returns the month under the name
// BDORDEMDETALHE, so this cannot be asked after it.
bool TVerbaRFEMGR::RefFeriasIsNull() { return FN("BDREFFE").IsNull(); }

// No date limits the vacations here; picking those that touch a given month is left to the reader
// of the rows.
void TFeriasMGR::Select_Calc(const std::string &prCondEmp, const std::string &prCondCol) {
    CommandText("select * from QRH_EMP_TFERIAS" + Onde(prCondEmp, prCondCol) +
                " order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE");
    // Kept in the select's order as an index: the day counts of the month reach each employee's
    // vacations by a binary search instead of walking those of the whole page.
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE");
}

void TFeriasMGR::Select_PeriodoAqu(const std::string &prCondEmp, const std::string &prCondCol, int prReferencia) {
    const std::string onde = Onde(prCondEmp, prCondCol);
    // The limit is the last day of the month: for 202403 an acquisition period begun on 31/03/2024
    // comes in and one begun on 01/04/2024 does not. The joining word depends on whether a
    // condition has already opened the "where".
    CommandText("select * from QRH_EMP_TFERIAS" + onde + (onde.empty() ? " where" : " and") +
                    " BDINIPERAQUISFE <= ? order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE",
                {Variant(UltimoDiaMes(prReferencia))});
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE"); // as Select_Calc
}

// With the month last in the order, the months of one vacation come together and in sequence.
void TFeriasRefMGR::Select_Calc(const std::string &prCondEmp, const std::string &prCondCol) {
    CommandText("select * from QRH_EMP_TFERIASREF" + Onde(prCondEmp, prCondCol) +
                " order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE");
}

// The month is bound to the statement's "?", so the condition texts must bring no "?" of their
// own, or the values would no longer match their places.
void TFeriasRefMGR::Select_Calc_FolhaAvulsa(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    std::string onde = Onde(prCondEmp, prCondCol);
    TDAOFactory::AddCondWhere(onde, "BDREFFE = ?");
    CommandText("select * from QRH_EMP_TFERIASREF" + onde +
                    " order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE",
                {Variant(prRef)});
}

TFeriasRefMGR *TFeriasRefMGR::CreateMgr_Provisao(TComponent *prOwner) {
    return Criar(prOwner, Modulos.Consulta, TPostType::tpTable, "tbFeriasRef_Provisao");
}

void TFeriasRefMGR::Select_Provisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    // The months come from the vacation recording; the vacation's own row gives its enjoyment. A vacation
    // stored without its months (brought from elsewhere) still comes, once, with no month and its own
    // days, for the provision to value it: it was paid all the same.
    SetCompentencia(prRef);
    std::string onde = Onde(prEmp, prCol, "F.");
    // A vacation with no enjoyment start is judged by the month its allowance was paid. The limit
    // is on the vacation, not on its months: for 202403, one from 20/03 to 10/04 also brings its
    // row of 202404.
    TDAOFactory::AddCondWhere(onde, "(F.BDINIPERGOZOFE <= ? or (F.BDINIPERGOZOFE is null and F.BDREFPAGABOFE <= ?))");
    // BDREFFIMFE is the month in which the vacation ends, as YYYYMM: an end on 10/04/2024 gives
    // 2024 * 100 + 4 = 202404. Without an end date the allowance month stands in, and nullif turns
    // a 0 there into null rather than a month. The left join is what keeps a vacation that has no
    // recorded months.
    CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDINIPERAQUISFE, F.BDCODFE, R.BDREFFE, "
                "coalesce(R.BDDIASFERFE, F.BDQTDGOZOFE) BDDIASFERFE, coalesce(R.BDDIASABOFE, F.BDQTDABONOFE) "
                "BDDIASABOFE, R.BDBASEINSSRFE, R.BDALIQINSSRFE, R.BDVALORINSSRFE, R.BDBASEFGTSRFE, R.BDVALORFGTSRFE, "
                "R.BDDIASFERDOBRFE, R.BDDIASABODOBRFE, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, F.BDDATAPAGFE, "
                "coalesce(extract(year from F.BDFIMPERGOZOFE) * 100 + extract(month from F.BDFIMPERGOZOFE), "
                "nullif(F.BDREFPAGABOFE, 0)) BDREFFIMFE "
                "from QRH_EMP_TFERIAS F left join QRH_EMP_TFERIASREF R on (R.BDCODEMP = F.BDCODEMP and "
                "R.BDCODCOL = F.BDCODCOL and R.BDINIPERAQUISFE = F.BDINIPERAQUISFE and R.BDCODFE = F.BDCODFE)" +
                    onde + " order by F.BDCODEMP, F.BDCODCOL, F.BDINIPERAQUISFE, R.BDREFFE, F.BDCODFE",
                {Variant(UltimoDiaMes(prRef)), Variant(prRef)});
}

// Vacations whose enjoyment overlaps the interval, both ends included. The final date is bound
// first, because it limits the start of the enjoyment, and the initial date limits its end. A
// vacation lacking either enjoyment date fails the comparison and is left out.
void TFeriasMGR::SelectFerRef(const std::string &prCondEmp, const std::string &prCondCol, TDateTime prDataIni,
                              TDateTime prDataFim) {
    std::string where = Onde(prCondEmp, prCondCol);
    TDAOFactory::AddCondWhere(where, "BDINIPERGOZOFE <= ? and BDFIMPERGOZOFE >= ?");
    CommandText("select BDCODEMP, BDCODCOL, BDINIPERGOZOFE, BDFIMPERGOZOFE from QRH_EMP_TFERIAS" + where +
                    " order by BDCODEMP, BDCODCOL, BDINIPERGOZOFE",
                {Variant(prDataFim), Variant(prDataIni)});
}

} // namespace folha
