#include "engine/uMedias.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace folha {

namespace {

//! A condition built by the calculation ("BDCODEMP = 1"), its columns qualified with the alias (an
//! employee condition may name both: pairs of company and employee reach the key's index).
std::string Qualifica(const std::string &prCond, const std::string &prAlias) {
    std::string c = UpperCase(Trim(prCond));
    for (const char *coluna : {"BDCODEMP", "BDCODCOL"})
        c = StringReplace(c, coluna, prAlias + "." + coluna);
    return c.empty() ? "" : " and " + c;
}

//! The month column of a read of stored rows. With employees named, their rows are reached by the key
//! and the month is kept off its index ("+ 0"): the optimizer may prefer that index (its figures are
//! those of empty tables until statistics are taken) and read every employee's rows of the months,
//! the month being calculated among them, growing as the run stores it.
std::string ColunaMes(const std::string &prColuna, const std::string &prCondColaborador) {
    return Trim(prCondColaborador).empty() ? prColuna : prColuna + " + 0";
}

std::string DataSql(TDateTime d) { return "'" + FormatDateTime("mm/dd/yyyy", d) + "'"; }

} // namespace

// --- launch readers ------------------------------------------------------------------------------------

namespace {

//! The entries of TPlanLancFolhaMGR::Seleciona with the marks ("?") of the months' condition prMeses
//! bound to prValores. `prUmColaborador`: the condition names one employee.
void SelecionaLancamentos(TPlanLancFolhaMGR &prDAO, const std::string &prCondEmpresa,
                          const std::string &prCondColaborador, const std::string &prMeses, const std::string &prOrdem,
                          const std::vector<Variant> &prValores, bool prUmColaborador = false) {
    // Stored pay items of the normal payroll: one entry per pay item and payroll month, dated by
    // its month; entries of the launch sheet carry their own date. For a page of employees the
    // register in force is read once and joined by a hash of its rows ("+ 0" keeps its index out), not
    // looked up with its version subquery for every stored item. One employee's few items are looked
    // up in it one by one: hashing the whole register for each employee costs some forty times more.
    const std::string juncao = prUmColaborador ? "V.BDCODVER = F.BDCODVER" : "V.BDCODVER + 0 = F.BDCODVER + 0";
    const std::string meses = StringReplace(prMeses, "F.BDREFFN", ColunaMes("F.BDREFFN", prCondColaborador)) +
                              Qualifica(prCondEmpresa, "F") + Qualifica(prCondColaborador, "F");
    const std::string registro = " join (select BDCODVER, BDCLAVER, BDTIPOREFVER from VW_QRH_BASE_TVERBAS_REF) V on " +
                                 juncao + " where " + meses;
    // The complementary payrolls' items are the differences of their month's pay (a retroactive raise
    // paid again the month's overtime at the raised hour): their value belongs to the month they
    // complement (Súmula 45 TST: the variable pay as paid). Their hours were the month's payroll's, which
    // counts them: the difference adds none, and comes after that payroll's item (BDORIGEM 1).
    std::vector<Variant> valores = prValores;
    valores.insert(valores.end(), prValores.begin(), prValores.end());
    prDAO.CommandText("select F.BDCODEMP, F.BDCODCOL, 0 BDTIPO, F.BDREFFN BDREF, F.BDCODVER, F.BDREFFN BDCOMPLANC, "
                      "cast(null as date) BDDATALANC, F.BDREFVFN BDREFLANC, F.BDREFAUXVFN BDREFAUXLANC, "
                      "F.BDVALVFN BDVALLANC, V.BDCLAVER, V.BDTIPOREFVER, F.BDIGNREFVFN BDDEDFORMREFVER, "
                      "cast(0 as numeric(18,4)) BDREFLANC_PLA, 0 BDORIGEM from QRHF_EMP_TVERBAFN F" +
                          registro +
                          " union all select F.BDCODEMP, F.BDCODCOL, 0, F.BDREFFN, F.BDCODVER, F.BDREFFN, "
                          "cast(null as date), cast(0 as numeric(18,4)), cast(0 as numeric(18,4)), F.BDVALVFC, "
                          "V.BDCLAVER, V.BDTIPOREFVER, 'FALSE', cast(0 as numeric(18,4)), 1 from QRHF_EMP_TVERBAFC F" +
                          registro + " order by " + prOrdem + ", 15",
                      valores);
}

} // namespace

void TPlanLancFolhaMGR::Select_Medias(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                      TDateTime prInicio, TDateTime prFim) {
    // The window's months go bound: every employee's window runs the statement prepared for the first.
    SelecionaLancamentos(*this, prCondEmpresa, prCondColaborador, "F.BDREFFN between ? and ?", "1, 2, 3, 4, 5",
                         {Variant(prInicio.Referencia()), Variant(prFim.Referencia())});
}

void TPlanLancFolhaMGR::Select_Medias2(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                       TDateTime prInicio, TDateTime prFim) {
    // The window's months go bound: every employee's window runs the statement prepared for the first.
    SelecionaLancamentos(*this, prCondEmpresa, prCondColaborador, "F.BDREFFN between ? and ?", "1, 2, 5, 6",
                         {Variant(prInicio.Referencia()), Variant(prFim.Referencia())});
}

void TPlanLancFolhaMGR::Select_MediasRescisao(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                              int prRefRescisao, int prRef13, bool prUmColaborador) {
    SelecionaLancamentos(*this, prCondEmpresa, prCondColaborador,
                         "F.BDREFFN in (" + std::to_string(prRefRescisao) + ", " + std::to_string(prRef13) +
                             ") and F.BDREFFN > 0",
                         "1, 2, 3, 4, 5", {}, prUmColaborador);
}

void TPlanLancMGR::SelectCalc(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                              TDateTime prInicio, TDateTime prFim) {
    CommandText("select P.* from QRHF_EMP_TPLANLANC P where P.BDDATALANC between " + DataSql(prInicio) + " and " +
                DataSql(prFim) + Qualifica(prCondEmpresa, "P") + Qualifica(prCondColaborador, "P") +
                " order by P.BDCODEMP, P.BDCODCOL, P.BDSEQLANC");
}

void TVerbasPrepFNMGR::SelectCalc(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prRef) {
    CommandText("select P.* from QRHF_EMP_TVERBAPREPFN P where P.BDREFERENCIA = " + std::to_string(prRef) +
                Qualifica(prCondEmpresa, "P") + Qualifica(prCondColaborador, "P") +
                " order by P.BDCODEMP, P.BDCODCOL, P.BDCODVER, P.BDREFERENCIA, P.BDORDEM");
}

void TPlanLancMGR::DeleteLanc(int prCodEmp, int prCodCol, int prRef, int prCodVer) {
    CommandText(
        "delete from QRHF_EMP_TPLANLANC where BDCODEMP = " + std::to_string(prCodEmp) +
            " and BDCODCOL = " + std::to_string(prCodCol) + " and BDCODVER = " + std::to_string(prCodVer) +
            " and extract(year from BDDATALANC) * 100 + extract(month from BDDATALANC) = " + std::to_string(prRef),
        TExecuteAs::eaExecute);
}

void TVerbasPrepFNMGR::DeleteLanc(int prCodEmp, int prCodCol, int prCodVer, int prRef) {
    CommandText("delete from QRHF_EMP_TVERBAPREPFN where BDCODEMP = " + std::to_string(prCodEmp) +
                    " and BDCODCOL = " + std::to_string(prCodCol) + " and BDCODVER = " + std::to_string(prCodVer) +
                    " and BDREFERENCIA = " + std::to_string(prRef),
                TExecuteAs::eaExecute);
}

// --- TMedias -------------------------------------------------------------------------------------------

TMedias::TMedias(TComponent *prOwner, TCalculo *prCalculo)
    : TComponent(prOwner), FCalc(prCalculo), FDAOPlanLanc(TPlanLancFolhaMGR::CreateMediasMgr(nullptr)),
      FDAOPlanLancR(TPlanLancFolhaMGR::CreateMediasMgr(nullptr)),
      FDAOPlanLancT(TPlanLancFolhaMGR::CreateMediasMgr(nullptr)), FDAOTPLANLANC(TPlanLancMGR::CreateMgr(nullptr)),
      FDAOPLANLANCTOM(TVerbasPrepFNMGR::CreateMgr(nullptr)), FDAOTMS(TTipoMediaSindMGR::CreateMgr(nullptr)),
      FDAOTMSC(TQRH_BASE_TMS_CLASSMGR::CreateMgr(nullptr)) {
    FDAOTMS->Select_Consulta("");
    FDAOTMSC->Select_Medias();
    TVerbasEmpresaMGR *registro = FCalc ? FCalc->GetDAOVerbaEmp() : nullptr;
    FCalcPeriodos = std::make_unique<TCalcPeriodos>(&FContrato, registro, FDAOTMSC.get());
    FTodasAsVerbas = std::make_unique<TVerbasCalc>(nullptr, registro);
    FVerbasResc = std::make_unique<TVerbasCalc>(nullptr, registro);
    FVerbasBaseHE = std::make_unique<TVerbasCalc>(nullptr, registro);
    FVerbasBaseHESit = std::make_unique<TVerbasCalc>(nullptr, registro);
}

TMedias::~TMedias() = default;

TPlanLancFolhaMGR &TMedias::LancamentosPorVerba() {
    if (!FPlanLancTLido) {
        FDAOPlanLancT->Select_Medias2(FCondEmp, FCondCol, FDataIniPerMedia, FDataFimPerMedia);
        FPlanLancTLido = true;
    }
    return *FDAOPlanLancT;
}

void TMedias::SelectCalcMedias(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                               TDateTime prFim, TDateTime prIni) {
    FCarregadas = true;
    FCondEmp = prCodEmp, FCondCol = prCodCol;
    FCompetencia = prCompetencia;
    FDataIniPerMedia = prIni, FDataFimPerMedia = prFim;
    if (prIni.IsNull() || prFim.IsNull())
        return;
    FDAOPlanLanc->Select_Medias(prCodEmp, prCodCol, prIni, prFim);
    FPlanLancTLido = false;
    FRefMesesRescisaoPagina = -1;
    const int ref = prCompetencia;
    const TDateTime dia1 = TDateTime::EncodeDate(ref / 100, ref % 100, 1);
    FDAOPLANLANCTOM->SelectCalc(prCodEmp, prCodCol, ref);
    const TDateTime fim_mes = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
    FDAOTPLANLANC->SelectCalc(prCodEmp, prCodCol, dia1, fim_mes);
    SelecionaSituacoes(prIni, std::max(prFim, fim_mes));
    SelecionaSalarios(prIni, prFim);
}

void TMedias::SelecionaSituacoes(TDateTime prIni, TDateTime prFim) {
    // Situations that touch the window or the calculation month, with their description and group.
    FDAOSit.reset(TSQLMGR::CreateMgr(nullptr));
    // The window's days go bound: every employee's window runs the statement prepared for the first.
    FDAOSit->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, B.BDDESCSIT, "
                         "coalesce(B.BDGRUPOSIT, 11) BDGRUPOSIT from QRH_EMP_TSITCOL S "
                         "left join QRH_BASE_TPREPSIT B on B.BDCODSIT = S.BDCODSIT where S.BDDATAINISIT <= ? and "
                         "(S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)" +
                             Qualifica(FCondEmp, "S") + Qualifica(FCondCol, "S") +
                             " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT",
                         {Variant(prFim), Variant(prIni)});
    // Kept in key order, each employee's situations are found by a binary search (the days in situation
    // of every month of the window are counted over them).
    FDAOSit->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINISIT;BDCODSIT");
}

void TMedias::SelecionaSalarios(TDateTime prIni, TDateTime prFim) {
    // One row per month of the window: the salary history's base salary in force on its last day. The
    // raises up to the window's end are read once, in one statement whatever the window's length (a
    // termination after decades of service averages over hundreds of months), and each month takes the
    // latest raise dated up to its last day; a month before the first raise has no row.
    const auto historico = ConexaoAtual()->Query(
        "select H.BDCODEMP, H.BDCODCOL, H.BDDATACOL, H.BDSALBASECOL from QRH_EMP_TCOLCON_CALCDIA H where "
        "H.BDDATACOL <= ?" +
            Qualifica(FCondEmp, "H") + Qualifica(FCondCol, "H") + " order by 1, 2, 3",
        {Variant(UltimoDiaMes(prFim.Referencia()))});
    std::vector<TColumnInfo> colunas{historico.columns.at(0), historico.columns.at(1), TColumnInfo{},
                                     historico.columns.at(3)};
    colunas[2].name = "BDREF";
    colunas[2].type = VarType::Integer;
    std::vector<std::vector<Variant>> meses;
    const int primeiro = prIni.Referencia(), ultimo = prFim.Referencia();
    const auto &linhas = historico.rows;
    for (size_t i = 0; i < linhas.size();) {
        // The raises of one employee, in date order.
        size_t fim = i;
        while (fim < linhas.size() && linhas[fim][0].AsInteger() == linhas[i][0].AsInteger() &&
               linhas[fim][1].AsInteger() == linhas[i][1].AsInteger())
            ++fim;
        size_t vigente = i;
        bool tem = false;
        for (int ref = primeiro; ref <= ultimo; ref = IncReferencia(ref, 1)) {
            const int ultimoDia = UltimoDiaMes(ref).YYYYMMDD();
            for (size_t j = tem ? vigente + 1 : i; j < fim && linhas[j][2].AsDateTime().YYYYMMDD() <= ultimoDia; ++j)
                vigente = j, tem = true;
            if (tem)
                meses.push_back({linhas[i][0], linhas[i][1], Variant(ref), linhas[vigente][3]});
        }
        i = fim;
    }
    FDAOSalHistCol.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOSalHistCol->CarregaLinhas(std::move(colunas), std::move(meses));
    // The stored normal payrolls give the base salary and the overtime salary base of their month;
    // a database without them answers no row and the salary history serves.
    TSQLMGR::Emprestimo q;
    q->CommandText(
        "select count(*) N from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'QRHF_EMP_TFOLHANORMAL' "
        "and trim(RDB$FIELD_NAME) in ('BDCODEMP', 'BDCODCOL', 'BDREFFN', 'BDSALBASEFN', 'BDSALBASEHE', 'BDTAGFN')");
    FDAOSalFolhas.reset(TSQLMGR::CreateMgr(nullptr));
    if (q->FN("N").AsInteger() == 6)
        FDAOSalFolhas->CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDREFFN, F.BDSALBASEFN, F.BDSALBASEHE from "
                                   "QRHF_EMP_TFOLHANORMAL F where F.BDTAGFN is null and " +
                                       ColunaMes("F.BDREFFN", FCondCol) + " between ? and ?" +
                                       Qualifica(FCondEmp, "F") + Qualifica(FCondCol, "F") + " order by 1, 2, 3",
                                   {Variant(prIni.Referencia()), Variant(prFim.Referencia())});
    else
        FDAOSalFolhas->CommandText("select 0 BDCODEMP, 0 BDCODCOL, 0 BDREFFN, cast(0 as numeric(18,4)) BDSALBASEFN, "
                                   "cast(0 as numeric(18,4)) BDSALBASEHE from rdb$database where 1 = 0");
}

void TMedias::Clear() {
    FCalcPeriodos->Clear();
    FCalculou = false;
    FBaseMediasHE = Currency();
    FRefRescisao = 0;
    FProjecao.reset();
    FAvisos.clear();
}

void TMedias::PreencheContrato() {
    TCalculo &c = *FCalc;
    const int sindicato = c.GetCodSindicato();
    // The union's averages plan and its termination-month rules, read once per union: an employee takes
    // his own union's, whichever union the run read before.
    auto regras = FRegrasDoSindicato.find(sindicato);
    if (regras == FRegrasDoSindicato.end()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDCODPMS, BDMESRESCMEDIASST, BDTIPOMESRESCMEDIASST from QRH_BASE_TSINDTRAB "
                       "where BDCODSINTRAB = " +
                       std::to_string(sindicato));
        RegrasDoSindicato r;
        r.plano = q->IsEmpty() ? 0 : q->FN("BDCODPMS").AsInteger();
        r.mesRescisao = q->IsEmpty() || q->FN("BDMESRESCMEDIASST").AsInteger() != 0;
        r.tipoMesRescisao = q->IsEmpty() ? 0 : q->FN("BDTIPOMESRESCMEDIASST").AsInteger();
        regras = FRegrasDoSindicato.emplace(sindicato, r).first;
    }
    FContrato.MesRescisaoMedias = regras->second.mesRescisao;
    FContrato.TipoMesRescisaoMedias = regras->second.tipoMesRescisao;
    FContrato.CodEmp = c.GetCODEMP();
    FContrato.CodCol = c.GetCODCOL();
    FContrato.CodSindicato = sindicato;
    FContrato.PlanoMedSind = regras->second.plano;
    FContrato.TipoColaborador = c.GetTipoColaborador();
    FContrato.DataAdmissao = c.GetDATAADMCOL();
    FContrato.Referencia = c.FReferencia;
    FContrato.DemitidoNoMes = c.GetDemitidoNoMes();
    FContrato.DataRescisao = c.GetDataRescisao();
    FContrato.DSRMedAtuSal = c.GetDAOEmp() && !c.GetDAOEmp()->IsEmpty() && c.GetDAOEmp()->GetDSRMedAtuSal();
    FContrato.SalBaseDia = c.GetSalBaseDia();
    TParserFormulaRH *parser = c.FParser;
    TIntCalc *interpretador = c.GetIntCalc();
    // Days away from work in a month: situations and unjustified absences alike.
    FContrato.DiasAusentesMes = [parser, interpretador, ref = c.FReferencia](int prRef) {
        if (!parser)
            return 0;
        parser->SetReferencia(prRef);
        int dias = parser->DiasSitMes();
        parser->SetReferencia(ref);
        if (interpretador)
            dias += interpretador->FaltasNoMes(prRef);
        return dias;
    };
    FContrato.Situacoes.clear();
    if (FDAOSit) {
        const TDateTime dia1 = PrimeiroDiaMes(c.FReferencia), fim = UltimoDiaMes(c.FReferencia);
        ParaCadaLinhaDoColaborador(FDAOSit.get(), FContrato.CodEmp, FContrato.CodCol, [&](TDAOFactory &) {
            const TDateTime ini = FDAOSit->FN("BDDATAINISIT").AsDateTime();
            const TDateTime ate = FDAOSit->FN("BDDATAFIMSIT").AsDateTime();
            if (ini > fim || (!ate.IsNull() && ate < dia1))
                return;
            FContrato.Situacoes.push_back({FDAOSit->FN("BDCODSIT").AsInteger(), FDAOSit->FN("BDDESCSIT").AsString(),
                                           TGruPSit(FDAOSit->FN("BDGRUPOSIT").AsInteger()), ini});
        });
    }
    if (FContrato.DemitidoNoMes && FCalcPeriodos->EstaZerado())
        FCalcPeriodos->SetDataRescisao(FContrato.DataRescisao);
}

bool TMedias::SearchKeyRefEmp(int prCodEmp, int prRef) {
    // The company's parameters with the latest reference not after the month (or its first row),
    // read once per company and month of the run.
    auto lido = FRefHorEmp.find({prCodEmp, prRef});
    if (lido != FRefHorEmp.end())
        return lido->second;
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDREFHOREMP from QRHF_BASE_TEMPCALC where BDCODEMP = ? order by case when "
                   "BDREFEMP <= ? then 0 else 1 end, case when BDREFEMP <= ? then -BDREFEMP else BDREFEMP end",
                   {Variant(prCodEmp), Variant(prRef), Variant(prRef)});
    return FRefHorEmp[{prCodEmp, prRef}] = !q->IsEmpty() && tabela::TextoParaBool(q->FN("BDREFHOREMP").AsString());
}

bool TMedias::RegraHoras(const std::string &prClassificacao, int prTipoRef) {
    return ComparaClassificacoes(prClassificacao, "0.006") || ComparaClassificacoes(prClassificacao, "0.007.0.1") ||
           prTipoRef == int(TVerbaTipoRef::vtfHora);
}

void TMedias::Verifica() {
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        const std::string onde = "Plano de médias " + std::to_string(p.GetPlanoMediasSind()) + ", item " +
                                 std::to_string(p.FCodItemSind) + " (" + FContrato.Descricao() + ")";
        if (p.GetMesesMediaSind() <= 0)
            FAvisos.push_back(onde + ": o item não tem quantidade de meses; a média fica zerada");
        if (p.GetDivisao() == 0 && p.TemMesesComCalculo())
            FAvisos.push_back(onde + ": nenhum mês do período entra na divisão; a média fica zerada");
        if (!p.FMesesSemIndice.empty()) {
            std::string meses;
            for (int m : p.FMesesSemIndice)
                meses += (meses.empty() ? "" : ", ") + std::to_string(m);
            FAvisos.push_back(onde + ": índice de correção " + std::to_string(p.FCodIndice) +
                              " sem valor para os meses " + meses + "; valores não corrigidos");
        }
    }
    if (FCalc && FCalc->FInconsistencias)
        for (const auto &a : FAvisos)
            FCalc->FInconsistencias->Add_Atencao(a);
}

void TMedias::Calcula(TTiposCalculoPeriodo prTipos) {
    FCalc->FEstaCalculandoMedias = true;
    // The interpreter counts the days in situation of the window's situations while the averages run.
    TParserFormulaRH *parser = FCalc->FParser;
    struct Fim {
        TCalculo *c;
        TParserFormulaRH *p;
        TDAOFactory *sit;
        ~Fim() {
            c->FEstaCalculandoMedias = false;
            if (p)
                p->FDAOSit = sit;
        }
    } fim{FCalc, parser, parser ? parser->FDAOSit : nullptr};
    if (parser && FDAOSit)
        parser->FDAOSit = FDAOSit.get();
    FAvisos.clear();
    FTipos = prTipos;
    PreencheContrato();
    // The interpreter's day counts are of this employee even before the calculation positions it.
    if (parser)
        parser->SetColaborador(FContrato.CodEmp, FContrato.CodCol);
    FCalcPeriodos->FTipoProporcAd13 = FCalc->FTipoProporcAd13;
    const int y12 = FAnoComp13 ? FAnoComp13 * 100 + 12 : 0;
    if (FRefRescisao) {
        // A termination's month is the employee's own: his entries are read for him.
        FDAOPlanLancR->Select_MediasRescisao("BDCODEMP = " + std::to_string(FContrato.CodEmp),
                                             "BDCODCOL = " + std::to_string(FContrato.CodCol), FRefRescisao, y12);
        FRefMesesRescisaoPagina = -1;
    } else if (y12 && FCarregadas && !Trim(FCondCol).empty()) {
        // December of the 13th-salary year is the same month for every employee: the entries of the
        // selection's employees are read once, kept in employee order.
        if (FRefMesesRescisaoPagina != y12) {
            FDAOPlanLancR->Select_MediasRescisao(FCondEmp, FCondCol, 0, y12, false);
            FDAOPlanLancR->SetIndexFieldNames("BDCODEMP;BDCODCOL");
            FRefMesesRescisaoPagina = y12;
        }
    } else if (y12) {
        FDAOPlanLancR->Select_MediasRescisao("BDCODEMP = " + std::to_string(FContrato.CodEmp),
                                             "BDCODCOL = " + std::to_string(FContrato.CodCol), 0, y12);
        FRefMesesRescisaoPagina = -1;
    }
    FCalcPeriodos->Execute(prTipos);
    // The interpreter works on borrowed lists while the averages run; its cache, context, reference
    // month, payroll type and pay items are given back at the end, also when an evaluation fails.
    TIntCalc *intcalc = FCalc->GetIntCalc();
    struct Devolve {
        TIntCalc *ic = nullptr;
        TListaFormulaCalc cache;
        int ref = 0;
        TVerbasCalc *verbas = nullptr;
        TTipoCalculoRH tipo{};
        bool integral = false;
        ~Devolve() {
            if (!ic)
                return;
            ic->SetVerbasCalc(verbas);
            ic->SetTipoFolha(tipo);
            ic->FIntegral = integral;
            ic->SetReferencia(ref);
            // The copy taken at the start is not needed after: it is handed back, not copied again.
            ic->FListaForm = std::move(cache);
            ic->RestauraContexto();
        }
    } devolve;
    devolve.ic = intcalc;
    if (intcalc) {
        intcalc->CopiaListaFormulas(devolve.cache);
        intcalc->SalvaContexto();
        devolve.ref = intcalc->FReferencia;
        devolve.verbas = intcalc->GetVerbasCalc();
        devolve.tipo = intcalc->FTipoFolha;
        devolve.integral = intcalc->FIntegral;
        intcalc->SetVerbasCalc(nullptr);
    }
    MesesDosLancamentos();
    MesAdmissaoHoristaEspecial(intcalc);
    if (FRefRescisao || FAnoComp13)
        MesesDaRescisao(intcalc);
    MesesDSR();
    MesesQueContam();
    FCalcPeriodos->FDAOSalFolhas = FDAOSalFolhas.get();
    FCalcPeriodos->FDAOSalHistCol = FDAOSalHistCol.get();
    FCalcPeriodos->CalculaMedias();
    Verifica();
    if (!intcalc) {
        FCalculou = true;
        MaiorMedia(prTipos);
        return;
    }
    // The projection and the formulas read the calculation's own situations again.
    parser->FDAOSit = fim.sit;
    CalculaMediasPorFormula(*intcalc, prTipos);
}

} // namespace folha
