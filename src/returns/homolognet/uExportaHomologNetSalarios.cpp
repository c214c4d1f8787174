// The financial part of the HomologNet document: a salary entry per month from up to 85 months before the
// termination, the earlier months' pay items as rubrics, the termination month's rubrics (by formula, from
// the stored items, or the company's external ones), its discounts and the IR dependants' deduction.
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uRubricasMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "returns/homolognet/uExportaHomologNet.h"

#include <set>

namespace folha {

namespace {
std::string S(int v) { return std::to_string(v); }

//! A flag column of the item register, kept as "TRUE"/"FALSE" or as a number (1 or more: set).
bool Ligado(TField prCampo) {
    // The text is tried as a boolean first and as a number only after that. Empty text, or text
    // that neither reading accepts, counts as not set, and so does a number below 1.
    const std::string t = Trim(prCampo.AsString());
    if (tabela::TextoParaBool(t))
        return true;
    const auto n = Currency::Parse(t);
    return n && *n >= Currency::FromUnits(1);
}

//! The overtime percentage of the item: its register's BDHEVER when it holds a number, else 0 (a bare flag).
Currency PercentualHE(TField prCampo) {
    const auto n = Currency::Parse(Trim(prCampo.AsString()));
    return n ? *n : Currency();
}
} // namespace

// The month loop moves the bar from 45 towards the 80 of the next step without reaching it: with
// 86 months, the first call gives 45 and the last 45 + 85 * 35 / 86 = 79 in whole numbers. The
// divisor is kept at 1 or more so that a total of zero cannot divide by zero.
void TExportaHomologNet::StatusBarMeses(int prMes, int prTotal) {
    // prMes counts the months still to go, this one included.
    SetStatus("", 45 + (prTotal - prMes) * 35 / std::max(prTotal, 1));
}

// Must run before ConverteHorasDecimal, which reads whatever row this search leaves current. The
// termination month picks the format, so the same one serves the items of the earlier months too.
void TExportaHomologNet::CarregaFormatoHoras() {
    FDAOEmpCalc->Select_RefHorEmp(FEmpresa, FReferenciaCalc);
    FDAOEmpCalc->SearchKeyRefEmp(FEmpresa);
}

// The list is emptied first so that no raise of the previous employee remains. SalMes_Calc depends
// on the ascending date order of the query, and raises without an effect date are left out because
// they could not be placed in a month.
void TExportaHomologNet::CarregaHistoricoSalarios() {
    FHistoricoSalarios.clear();
    for (const auto &r : ConexaoAtual()
                             ->Query("select BDDATAEFEITOHAUM, BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = ? "
                                     "and BDCODCOL = ? and BDDATAEFEITOHAUM is not null order by BDDATAEFEITOHAUM",
                                     {Variant(FEmpresa), Variant(FColaborador)})
                             .rows)
        FHistoricoSalarios.emplace_back(r[0].AsDateTime(), r[1].AsCurrency());
}

Currency TExportaHomologNet::SalMes_Calc() {
    // The salary in force at the end of the month (the latest raise by then), else the register's, in the
    // unit of the pay type as the register keeps it.
    const TDateTime fim = UltimoDiaMes(FMesSalario > 0 ? FMesSalario : FReferencia);
    // The loop overwrites the salary with each raise in force and does not stop early, so the last
    // one by date wins. With raises on 10 March and 20 May, April gets the March salary and May
    // already gets the new one for the whole month. With no raise by then, the register's value
    // stays.
    Currency salario = GetSalBaseDia();
    for (const auto &[efeito, valor] : FHistoricoSalarios)
        if (efeito <= fim)
            salario = valor;
    return salario;
}

// Walks the months from oldest to newest, adding a salary entry and the stored items of each, then
// hands over to the termination month's rubrics and the discounts. The registers, hour format and
// raises are loaded once before the loop, since the methods called for each month only search
// them.
void TExportaHomologNet::ExportarTodosSalarios() {
    SetStatus("Salário meses anteriores", 45);
    const TDateTime rescisao = FDaoRescisao->GetDATARESCISAO(), admissao = GetDATAADMCOL();
    // The window is 85 months back plus the termination month, 86 entries at most: a termination
    // in 202403 starts at 201702. A later admission shortens it, and a null admission date leaves
    // the full window.
    int primeiro = IncReferencia(rescisao.Referencia(), -85);
    if (!admissao.IsNull() && admissao.Referencia() > primeiro)
        primeiro = admissao.Referencia();
    const int ultimo = FReferenciaCalc, anterior = IncReferencia(FReferenciaCalc, -1);
    FDaoRubricas->SelectRubricasParaExportacao(-1);
    FDaoVerbasRubricas->SelectConsulta(0);
    CarregaFormatoHoras();
    CarregaHistoricoSalarios();
    // The contract of the termination month serves every month: what changes from month to month (the salary
    // in force, the month's hours, its stored items) is read for each one. Only the months with a stored
    // payroll have items to read.
    std::set<int> comFolha;
    // One query finds the months that have a payroll, which spares a selection of items for each
    // empty month in the window.
    for (const auto &r : ConexaoAtual()
                             ->Query("select distinct BDREFFN from VWRH_UNION_FN_FT_MES_BASES where BDCODEMP = ? and "
                                     "BDCODCOL = ? and BDREFFN between ? and ?",
                                     {Variant(FEmpresa), Variant(FColaborador), Variant(primeiro), Variant(ultimo)})
                             .rows)
        comFolha.insert(r[0].AsInteger());
    TIntCalc *p = GetIntCalc();
    const int tipo = GetTipoColaborador();
    int formacao = -1, fixo = -1;
    // The employee type picks the two codes that go with each month's salary entry. A type not
    // listed here keeps -1 in both.
    switch (tipo) {
    case 0:
        formacao = 3, fixo = 2;
        break;
    case 1:
        formacao = 3, fixo = 3;
        break;
    case 2:
        formacao = 3, fixo = 1;
        break;
    case 4:
        formacao = 2, fixo = 2;
        break;
    default:
        break;
    }
    FSalMesAntRescisao = Currency();
    int total = 0;
    // Stepping with IncReferencia rather than adding 1 carries the YYYYMM value over the end of a
    // year, from 202312 to 202401. The main loop has to step in the same way for the progress to
    // match.
    for (int m = primeiro; m <= ultimo; m = IncReferencia(m))
        ++total;
    int restantes = total, carregado = 0;
    for (int m = primeiro; m <= ultimo; m = IncReferencia(m), --restantes) {
        StatusBarMeses(restantes, total);
        // Type 4 gets no salary entry and no rubric 1, but the stored items of its months are
        // still read and sent below.
        if (tipo != 4) {
            FTRCT->NewSalario();
            FTRCT->AddSalario(m, formacao, fixo);
            ++FQtdSalarios;
            // Tells SalMes_Calc which month to answer for. It goes back to 0 after the loop, so
            // that later calls use the month of the calculation context again.
            FMesSalario = m;
            FTRCT->AddRubrica(1, SalMes_Calc(), "", {}, {}, {}, {});
            ++FQtdRubricas;
            // Type 2 also sends the month's working hours, as the quantity of rubric 5. The
            // interpreter is moved to the month only for this call and put back on the termination
            // month, which the night-work percentage and the formulas expect. Without an
            // interpreter the rubric is left out.
            if (tipo == 2 && p) {
                p->SetReferencia(m);
                FTRCT->AddRubrica(5, {}, "", {}, p->HorasTrabMes(), {}, {});
                p->SetReferencia(FReferenciaCalc);
                ++FQtdRubricas;
            }
        }
        // A month without a payroll keeps the salary entry made above and has nothing more to
        // send.
        if (!comFolha.count(m))
            continue;
        FVerbaFNDAO->Select_Verba_CalcInd_HN(FEmpresa, FColaborador, m);
        // Remembers which month the item selection holds, so that the termination month is
        // selected again after the loop only if it is not the one already loaded.
        carregado = m;
        // The termination month's items are skipped here because ExportaRubricasCalculoRescisao
        // deals with them; sending them here as well would repeat them. Of the earlier months,
        // only items of type 0 go out.
        if (m != ultimo)
            for (FVerbaFNDAO->First(); !FVerbaFNDAO->Eof(); FVerbaFNDAO->Next())
                if (FVerbaFNDAO->FN("bdtipocodver").AsInteger() == 0)
                    ExportaRubricaAtual();
        // The net pay is taken from the last row of the month before the termination. The loop
        // above has left the cursor at the end, so Last is needed to stand on a row again. If that
        // month has no payroll, the amount stays zero.
        if (m == anterior && !FVerbaFNDAO->IsEmpty()) {
            FVerbaFNDAO->Last();
            FSalMesAntRescisao = FVerbaFNDAO->FN("BDLIQUIDO").AsCurrency();
        }
    }
    FMesSalario = 0;
    // The termination month's items stay loaded for its rubrics and discounts.
    if (carregado != ultimo)
        FVerbaFNDAO->Select_Verba_CalcInd_HN(FEmpresa, FColaborador, ultimo);
    SetStatus("Rubricas do mês da rescisão", 80);
    // This must come before ExportaOutrosDescontos, because it fills the discount totals and the
    // auxiliary lists that the other one writes out.
    ExportaRubricasCalculoRescisao();
    SetStatus("Outros Descontos", 90);
    ExportaOutrosDescontos();
}

// Converts only when a format row is current and its flag is on. Otherwise the quantity is taken
// as already decimal and returned unchanged.
Currency TExportaHomologNet::ConverteHorasDecimal(Currency prValor) {
    const bool horas = !FDAOEmpCalc->Eof() && FDAOEmpCalc->GetREFHOREMP_Bool();
    return horas ? HorasToValor(prValor, true) : prValor;
}

// Reads the current row and always gives three characters in the order FGTS, INSS, IR: an item
// subject to FGTS and IR but not INSS gives "101".
std::string TExportaHomologNet::IncidenciaVerba() {
    auto flag = [&](const char *prColuna) { return Ligado(FVerbaFNDAO->FN(prColuna)) ? "1" : "0"; };
    return std::string(flag("bdfgtsver")) + flag("bdinssver") + flag("bdirver");
}

// Sends the current stored item straight to the document, in a form that depends on the rubric its
// classification maps to. It serves both the earlier months and, for rubrics 4, 12 and 100
// upwards, the termination month. An item with no rubric is neither sent nor counted.
void TExportaHomologNet::ExportaRubricaAtual() {
    TVerbaFNMGR &v = *FVerbaFNDAO;
    const int c = FDaoVerbasRubricas->GetCodRubricaVerba(v.FN("bdclaver").AsString());
    if (c <= 0)
        return;
    const Currency valor = v.FN("BDVALV").AsCurrency();
    if (c == 4) {
        // Overtime and night work go as percentage and hours: HomologNet values them itself.
        FTRCT->AddRubrica(4, {}, "", {}, {}, PercentualHE(v.FN("bdhever")),
                          ConverteHorasDecimal(v.FN("BDREFV_SUM").AsCurrency()));
    } else if (c == 12) {
        // The interpreter's rate is a fraction and the document takes a percentage, so 0.20 goes
        // as 20.
        FTRCT->AddRubrica(12, {}, "", {}, {}, GetIntCalc()->PercAdicNoturno() * int64_t{100},
                          ConverteHorasDecimal(v.FN("BDREFV_SUM").AsCurrency()));
    } else if (c < 100) {
        FTRCT->AddRubrica(c, valor, "", {}, {}, {}, {});
    } else {
        // Codes from 100 up are the company's external rubrics, sent with their incidences and
        // bases. A code missing from the rubric register still goes, with an empty description.
        std::string descricao;
        if (FDaoRubricas->SearchRubrica(c))
            descricao = FDaoRubricas->GetDESCRICAO();
        auto flag = [&](const char *prColuna) { return Ligado(v.FN(prColuna)) ? "1" : "0"; };
        const std::string incidencia = IncidenciaVerba();
        const std::string base = std::string(flag("BDBASE13HN")) + flag("BDBASEFERHN") + flag("BDBASEAVHN");
        // Recorded in the auxiliary list as well as sent, because ExportaOutrosDescontos later
        // writes the code and description of each external rubric from that list.
        FListaAuxHN->AddRubExterna(c, descricao, incidencia, base, valor);
        FTRCT->AddRubricaExterna(c, valor, incidencia, base);
    }
    ++FQtdRubricas;
}

// Rubrics that carry an amount of their own. No code here is also in ExportaPercRubrica or
// ExportaBaseRubrica, so a rubric goes either with its value or with the parts it is worked out
// from.
bool TExportaHomologNet::ExportaValorRubrica(int prCodigo) {
    return prCodigo == 2 || (prCodigo >= 6 && prCodigo <= 11) || prCodigo == 17 || (prCodigo >= 20 && prCodigo <= 34) ||
           prCodigo == 36 || prCodigo > 99;
}

bool TExportaHomologNet::ExportaPercRubrica(int prCodigo) {
    switch (prCodigo) {
    case 4:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
        return true;
    default:
        return false;
    }
}

bool TExportaHomologNet::ExportaBaseRubrica(int prCodigo) {
    return prCodigo == 3 || prCodigo == 13 || prCodigo == 14 || prCodigo == 18 || prCodigo == 19;
}

bool TExportaHomologNet::ExportaQuantidadeRubrica(int prCodigo) {
    switch (prCodigo) {
    case 3:
    case 4:
    case 5:
    case 12:
    case 15:
    case 16:
    case 35:
        return true;
    default:
        return false;
    }
}

// Reads the current stored item, so the caller must be positioned on it. A code that does not
// carry a value gives zero, whatever the item holds.
Currency TExportaHomologNet::GetValorRubrica(int prCodigo) {
    return ExportaValorRubrica(prCodigo) ? FVerbaFNDAO->FN("bdvalv").AsCurrency() : Currency();
}

Currency TExportaHomologNet::GetQtdRubrica(int) { return Currency(); }

Currency TExportaHomologNet::GetPercRubrica(int prCodigo) {
    if (!ExportaPercRubrica(prCodigo))
        return Currency();
    switch (prCodigo) {
    case 13:
        return GetPercAdicInsalub();
    case 14:
        return GetPercAdicPericul();
    case 18:
    // These two go as 100% of a base, and getBaseCalcRubrica gives the stored amount as that base:
    // an item of 350.00 is sent as base 350.00 at 100%. The two methods must change together.
    case 19:
        return Currency::FromUnits(100);
    default:
        return Currency();
    }
}

Currency TExportaHomologNet::getBaseCalcRubrica(int prCodigo) {
    if (!ExportaBaseRubrica(prCodigo))
        return Currency();
    switch (prCodigo) {
    // The bases of 13 and 14 come from the interpreter and pair with the contract's percentages in
    // GetPercRubrica; the amount of the stored item is not sent for them.
    case 13:
        return GetIntCalc()->BaseAdicIns();
    case 14:
        return GetIntCalc()->BaseAdicPer();
    case 18:
    case 19:
        return FVerbaFNDAO->FN("bdvalv").AsCurrency();
    default:
        return Currency();
    }
}

// Runs a rubric's formula over the period of the loaded context. An empty formula or a missing
// interpreter gives zero, and the caller still sends the rubric with that zero.
Currency TExportaHomologNet::GetValorFormula(const std::string &prFormula) {
    TIntCalc *p = GetIntCalc();
    if (!p || Trim(prFormula).empty())
        return Currency();
    // The month, contract, employee and item lists are set again for every formula, and the
    // variables are initialised after them, just before the execution.
    p->SetReferencia(FReferenciaCalc);
    p->SetContrato(this);
    p->SetColaborador(FEmpresa, FColaborador);
    p->SetVerbasCalc(FVerbas);
    p->SetVerbasEspeciais(FVerbasEspeciais);
    p->IniciaVariaveis();
    return p
        ->Execute(prFormula, FEmpresa, S(FReferenciaCalc), FormatDateTime("dd/mm/yyyy", FDataIni),
                  FormatDateTime("dd/mm/yyyy", FDataFim), 0, "BDCODEMP = " + S(FEmpresa), nullptr)
        .AsCurrency();
}

// Needs the termination month's items loaded in FVerbaFNDAO and the rubric register selected, both
// done by ExportarTodosSalarios. The register's calculation type decides the source of each
// rubric: 0 is valued by formula in the first step, 1 is taken from the stored items in the
// fourth.
void TExportaHomologNet::ExportaRubricasCalculoRescisao() {
    // 1. The rubrics valued by their formula.
    const int tipo = GetTipoColaborador();
    for (FDaoRubricas->First(); !FDaoRubricas->Eof(); FDaoRubricas->Next()) {
        const int c = FDaoRubricas->GetCODRUBRICA();
        // Codes 1 and 5 are left out because the month loop sends them with the salary entries,
        // and those above 99 because external rubrics come from stored items. Rubric 35 goes only
        // for employee type 1.
        if (FDaoRubricas->GetTIPCALC() != 0 || FDaoRubricas->GetPROVDESC() > 1 || c > 99 || c == 1 || c == 5 ||
            (c == 35 && tipo != 1))
            continue;
        FTRCT->AddRubrica(c, GetValorFormula(FDaoRubricas->GetFORMULA()), "", {}, {}, {}, {});
        ++FQtdRubricas;
    }
    // 2. The discount totals start again.
    FAdSalarial = FValorAd13 = FFaltas_Mais_DSR = FValeTransporte = FValeAlimentacao = FPrevidPrivada =
        FContribSindical = FInden480CLT = FOutrasDeducoesIRRF = Currency();
    // 3. The IR dependants of the termination month and their deduction.
    {
        const std::string ref = S(FReferenciaCalc);
        std::unique_ptr<TIrFaixasMGR> ir(TIrFaixasMGR::CreateMgr(nullptr, false, true));
        ir->SetCompentencia(FReferenciaCalc);
        // Counts the dependants flagged for IR who were born (or entered, without a birth date) by
        // the month, are not yet written off and have no expired limit month. They must also be
        // disabled, have a limit month still running, be of kinship 1 or 2, or be of kinship 0, 4,
        // 5 or 6 and under 22. The age test subtracts YYYYMM values: in 202403, a birth in 200204
        // gives 2199 and counts, one in 200203 gives 2200 and does not.
        ir->CommandText(
            "select colcon.bdcodemp,colcon.bdcodcol,0 DEPSF, count(*) DEPIR from VW_QRH_EMP_TDEP_REF colcon  where "
            "bdcodemp = " +
            S(FEmpresa) + " and bdcodcol = " + S(FColaborador) +
            " and upper(coalesce(colcon.BDDEPIRDPN, 'FALSE')) = 'TRUE'  and (select bdaaaamm from "
            "aaaamm(coalesce(colcon.bddatanascdpn,colcon.bddataentredpn))) <= " +
            ref + " and  ((colcon.bddatabauxadpn is null) or ((select bdaaaamm from aaaamm(colcon.bddatabauxadpn)) > " +
            ref + ") ) and  ((colcon.bdrefirdpn is null) or (colcon.bdrefirdpn = 0) or (colcon.bdrefirdpn >= " + ref +
            ")) and  ((upper(colcon.bdinvalidodpn) = 'TRUE') or (colcon.bdrefirdpn >= " + ref +
            ")  or  ((colcon.bdparenescodpn in (0,4,5,6)) and ( " + ref +
            " - cast((select bdaaaamm from aaaamm(colcon.bddatanascdpn)) as integer) < 2200)) or "
            "(colcon.bdparenescodpn in (1, 2)))  group by colcon.bdcodemp,colcon.bdcodcol");
        // The grouped query returns no row at all, rather than a zero count, when nobody
        // qualifies, so the end of the data has to be read as none.
        const int depir = ir->Eof() ? 0 : ir->FN("DEPIR").AsInteger();
        if (depir > 0)
            FOutrasDeducoesIRRF = ir->ValorDep(FEmpresa, FReferenciaCalc, depir);
    }
    // 4. The stored items of the month, in the order of the selection.
    TVerbaFNMGR &v = *FVerbaFNDAO;
    for (v.First(); !v.Eof(); v.Next()) {
        const int c = FDaoVerbasRubricas->GetCodRubricaVerba(v.FN("bdclaver").AsString());
        const int tipoVerba = v.FN("bdtipocodver").AsInteger();
        // SearchRubrica also positions the register, so the type and description read next belong
        // to this rubric. Requiring type 1 keeps out the rubrics already sent by formula.
        if (c > 0 && FDaoRubricas->SearchRubrica(c) && FDaoRubricas->GetTIPCALC() == 1) {
            if (tipoVerba == 1) {
                // A discount is recorded twice under the same code: here its description and
                // incidences with a zero amount, next its value. ExportaOutrosDescontos joins the
                // two by the code.
                FListaAuxHN->AddOutosDesc(c, FDaoRubricas->GetDESCRICAO(), IncidenciaVerba(), "", Currency());
                FListaAuxHN->AddValorDesc(c, GetValorRubrica(c), {}, {}, {});
            } else if (tipoVerba == 0 && (c == 4 || c == 12 || c >= 100)) {
                // These need the percentage with hours, or the external form, which the list of
                // values does not carry, so they are sent at once. The remaining rubrics wait in
                // the list until the fifth step.
                ExportaRubricaAtual();
            } else if (tipoVerba == 0) {
                FListaAuxHN->AddValorRub(c, GetValorRubrica(c), GetQtdRubrica(c), GetPercRubrica(c),
                                         getBaseCalcRubrica(c));
            }
        }
        // Outside the rubric test on purpose of the totals: a discount item with no rubric still
        // counts, since the totals go by classification.
        if (tipoVerba == 1)
            SomaValoresDescontos();
    }
    // 5. The rubrics of the stored items.
    for (const TValorRubrica &r : FListaAuxHN->FListaValorRubricas) {
        FTRCT->AddRubrica(r.wCodigo, r.wValor, "", r.wBaseCalc, r.wQtd, r.wPerc, {});
        ++FQtdRubricas;
    }
}

// Adds the current discount item to the first total whose classifications match; an item that
// matches none changes nothing. The absences total is a quantity, not money: it adds BDREFV_SUM
// cut to a whole number item by item, so two items of 1.5 add 2, not 3.
void TExportaHomologNet::SomaValoresDescontos() {
    TVerbaFNMGR &v = *FVerbaFNDAO;
    const std::string c = v.FN("bdclaver").AsString();
    const Currency valor = v.FN("bdvalv").AsCurrency();
    if (InClassificaVerba(c, {"0.008.0.7", "0.009.0.0", "0.009.0.1"}))
        FAdSalarial += valor;
    else if (InClassificaVerba(c, {"7.061.0.1"}))
        FValorAd13 += valor;
    else if (InClassificaVerba(c, {"0.007.0.0", "0.007.2.0", "0.007.3.0", "0.007.2.2"}))
        FFaltas_Mais_DSR += Currency::FromUnits(int64_t(v.FN("BDREFV_SUM").AsCurrency().ToDouble()));
    else if (InClassificaVerba(c, {"0.008.0.2"}))
        FValeAlimentacao += valor;
    else if (InClassificaVerba(c, {"7.001.1.3"}))
        FInden480CLT += valor;
    else if (InClassificaVerba(c, {"0.030.1.2"}))
        FPrevidPrivada += valor;
    else if (InClassificaVerba(c, {"0.004.0.1", "0.710.0.1"}))
        FContribSindical += valor;
}

// Writes what ExportaRubricasCalculoRescisao gathered, so it has to run after it. The net pay of
// the previous month goes only when the termination has its flag for that month's FGTS on.
void TExportaHomologNet::ExportaOutrosDescontos() {
    FTRCT->AddNRQuantidadeDsr(DSRHomolognet());
    if (FDaoRescisao->GetCALCFGTSMESANT_Bool())
        FTRCT->AddVLSalarioLiquidoMesAnteriorRescisao(FSalMesAntRescisao);
    // The totals are matched by position alone, and the empty braces hold the places of amounts
    // that are not sent. Moving one argument would put a total under another discount without any
    // error.
    FTRCT->AddDesconto(FAdSalarial, FValorAd13, FFaltas_Mais_DSR, FValeTransporte, FValeAlimentacao, {}, {}, {},
                       FInden480CLT, FPrevidPrivada, {}, FContribSindical, FOutrasDeducoesIRRF);
    // Only a discount whose code is also in the description list is sent, because its incidences
    // come from there.
    for (const TValorRubrica &d : FListaAuxHN->FListaValorDescontos)
        if (const TDadosRubricasDescProd *o = TListaAuxiliarHN::Busca(FListaAuxHN->FListaOutrosDesc, S(d.wCodigo)))
            FTRCT->AddOutro(d.wCodigo, d.wValor, o->wIncidencia);
    // The codes used above are listed with their descriptions, under kind 2 for the external
    // rubrics and kind 3 for the other discounts.
    for (const TDadosRubricasDescProd &r : FListaAuxHN->FListaRubricasExternas)
        FTRCT->AddCodigo(2, r.wCodigo, r.wDescricao);
    for (const TDadosRubricasDescProd &r : FListaAuxHN->FListaOutrosDesc)
        FTRCT->AddCodigo(3, r.wCodigo, r.wDescricao);
}

} // namespace folha
