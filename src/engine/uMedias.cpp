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
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cctype>

namespace folha {

namespace {

using T = TTipoCalculoPeriodo;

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

//! An amount written with a point and no thousands separator, as formula texts show it.
std::string TextoMontante(Currency c) {
    std::string s = std::to_string(c.Raw() / Currency::Scale);
    int64_t frac = std::abs(c.Raw() % Currency::Scale);
    if (c.Raw() < 0 && s[0] != '-')
        s = "-" + s;
    if (frac) {
        std::string f = std::to_string(frac + Currency::Scale).substr(1);
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return s;
}

void AcrescentaFormula(std::string &prTexto, Currency prMontante) {
    prTexto += (prTexto.empty() ? "" : " + ") + TextoMontante(prMontante);
}

bool MesmaJanela(TPeriodo &a, TPeriodo &b) {
    return a.FTipoCalcPeriodo == b.FTipoCalcPeriodo && a.GetDataInicio() == b.GetDataInicio() &&
           a.GetDataFinal() == b.GetDataFinal();
}

} // namespace

// --- launch readers ------------------------------------------------------------------------------------

void TPlanLancFolhaMGR::Seleciona(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                  const std::string &prMeses, const std::string &prOrdem) {
    // Stored pay items of the normal payroll: one entry per pay item and payroll month, dated by
    // its month; entries of the launch sheet carry their own date.
    CommandText("select F.BDCODEMP, F.BDCODCOL, 0 BDTIPO, F.BDREFFN BDREF, F.BDCODVER, F.BDREFFN BDCOMPLANC, "
                "cast(null as date) BDDATALANC, F.BDREFVFN BDREFLANC, F.BDREFAUXVFN BDREFAUXLANC, "
                "F.BDVALVFN BDVALLANC, V.BDCLAVER, V.BDTIPOREFVER, F.BDIGNREFVFN BDDEDFORMREFVER, "
                "cast(0 as numeric(18,4)) BDREFLANC_PLA "
                "from QRHF_EMP_TVERBAFN F join VW_QRH_BASE_TVERBAS_REF V on V.BDCODVER = F.BDCODVER "
                "where " +
                StringReplace(prMeses, "F.BDREFFN", ColunaMes("F.BDREFFN", prCondColaborador)) +
                Qualifica(prCondEmpresa, "F") + Qualifica(prCondColaborador, "F") + " order by " + prOrdem);
}

void TPlanLancFolhaMGR::Select_Medias(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                      TDateTime prInicio, TDateTime prFim) {
    Seleciona(prCondEmpresa, prCondColaborador,
              "F.BDREFFN between " + std::to_string(prInicio.Referencia()) + " and " +
                  std::to_string(prFim.Referencia()),
              "1, 2, 3, 4, 5");
}

void TPlanLancFolhaMGR::Select_Medias2(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                       TDateTime prInicio, TDateTime prFim) {
    Seleciona(prCondEmpresa, prCondColaborador,
              "F.BDREFFN between " + std::to_string(prInicio.Referencia()) + " and " +
                  std::to_string(prFim.Referencia()),
              "1, 2, 5, 6");
}

void TPlanLancFolhaMGR::Select_MediasRescisao(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                              int prRefRescisao, int prRef13) {
    Seleciona(prCondEmpresa, prCondColaborador,
              "F.BDREFFN in (" + std::to_string(prRefRescisao) + ", " + std::to_string(prRef13) + ") and F.BDREFFN > 0",
              "1, 2, 3, 4, 5");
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

void TMedias::SelectCalcMedias(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                               TDateTime prFim, TDateTime prIni) {
    FCarregadas = true;
    FCondEmp = prCodEmp, FCondCol = prCodCol;
    FCompetencia = prCompetencia;
    FDataIniPerMedia = prIni, FDataFimPerMedia = prFim;
    if (prIni.IsNull() || prFim.IsNull())
        return;
    FDAOPlanLanc->Select_Medias(prCodEmp, prCodCol, prIni, prFim);
    FDAOPlanLancT->Select_Medias2(prCodEmp, prCodCol, prIni, prFim);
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
    FDAOSit->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, B.BDDESCSIT, "
                         "coalesce(B.BDGRUPOSIT, 11) BDGRUPOSIT from QRH_EMP_TSITCOL S "
                         "left join QRH_BASE_TPREPSIT B on B.BDCODSIT = S.BDCODSIT where S.BDDATAINISIT <= " +
                         DataSql(prFim) + " and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= " + DataSql(prIni) + ")" +
                         Qualifica(FCondEmp, "S") + Qualifica(FCondCol, "S") +
                         " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT");
}

void TMedias::SelecionaSalarios(TDateTime prIni, TDateTime prFim) {
    // One row per month of the window: the salary history's base salary in force on its last day.
    std::string meses;
    for (int ref = prIni.Referencia(); ref <= prFim.Referencia(); ref = IncReferencia(ref, 1))
        meses += std::string(meses.empty() ? "" : " union all ") + "select " + std::to_string(ref) + " BDREF, cast(" +
                 DataSql(UltimoDiaMes(ref)) + " as date) BDFIM from rdb$database";
    FDAOSalHistCol.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOSalHistCol->CommandText(
        "select H.BDCODEMP, H.BDCODCOL, M.BDREF, H.BDSALBASECOL from (" + meses +
        ") M join QRH_EMP_TCOLCON_CALCDIA H on H.BDDATACOL = (select max(X.BDDATACOL) from QRH_EMP_TCOLCON_CALCDIA X "
        "where X.BDCODEMP = H.BDCODEMP and X.BDCODCOL = H.BDCODCOL and X.BDDATACOL <= M.BDFIM) where 1 = 1" +
        Qualifica(FCondEmp, "H") + Qualifica(FCondCol, "H") + " order by 1, 2, 3");
    // The stored normal payrolls give the base salary and the overtime salary base of their month;
    // a database without them answers no row and the salary history serves.
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'QRHF_EMP_TFOLHANORMAL' "
                   "and trim(RDB$FIELD_NAME) in ('BDCODEMP', 'BDCODCOL', 'BDREFFN', 'BDSALBASEFN', 'BDSALBASEHE')");
    FDAOSalFolhas.reset(TSQLMGR::CreateMgr(nullptr));
    if (q->FN("N").AsInteger() == 5)
        FDAOSalFolhas->CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDREFFN, F.BDSALBASEFN, F.BDSALBASEHE from "
                                   "QRHF_EMP_TFOLHANORMAL F where " +
                                   ColunaMes("F.BDREFFN", FCondCol) + " between " + std::to_string(prIni.Referencia()) +
                                   " and " + std::to_string(prFim.Referencia()) + Qualifica(FCondEmp, "F") +
                                   Qualifica(FCondCol, "F") + " order by 1, 2, 3");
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
    auto plano = FPlanoDoSindicato.find(sindicato);
    if (plano == FPlanoDoSindicato.end()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDCODPMS, BDMESRESCMEDIASST, BDTIPOMESRESCMEDIASST from QRH_BASE_TSINDTRAB "
                       "where BDCODSINTRAB = " +
                       std::to_string(sindicato));
        const int codigo = q->IsEmpty() ? 0 : q->FN("BDCODPMS").AsInteger();
        FContrato.MesRescisaoMedias = q->IsEmpty() || q->FN("BDMESRESCMEDIASST").AsInteger() != 0;
        FContrato.TipoMesRescisaoMedias = q->IsEmpty() ? 0 : q->FN("BDTIPOMESRESCMEDIASST").AsInteger();
        plano = FPlanoDoSindicato.emplace(sindicato, codigo).first;
    }
    FContrato.CodEmp = c.GetCODEMP();
    FContrato.CodCol = c.GetCODCOL();
    FContrato.CodSindicato = sindicato;
    FContrato.PlanoMedSind = plano->second;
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
    q->CommandText("select first 1 BDREFHOREMP from QRHF_BASE_TEMPCALC where BDCODEMP = " + std::to_string(prCodEmp) +
                   " order by case when BDREFEMP <= " + std::to_string(prRef) +
                   " then 0 else 1 end, case when BDREFEMP <= " + std::to_string(prRef) +
                   " then -BDREFEMP else BDREFEMP end");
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
    if (FRefRescisao || y12)
        FDAOPlanLancR->Select_MediasRescisao("BDCODEMP = " + std::to_string(FContrato.CodEmp),
                                             "BDCODCOL = " + std::to_string(FContrato.CodCol), FRefRescisao, y12);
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
            ic->DevolveListaFormulas(cache);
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

// --- the interpreter's part ------------------------------------------------------------------------------------

namespace {

//! The calculation's per-employee lists (pay items, exclusion rules and the exclusions applied,
//! special items, alimony beneficiaries) replaced by empty lists of the averages' own while the
//! month is assembled, and given back untouched whatever happens: the assembly clears and refills
//! the lists it finds, and the employee's own must survive the averages.
class ListasDoMes {
public:
    explicit ListasDoMes(TCalculo &prCalc)
        : FCalc(prCalc), FListaDepPensao(std::make_unique<TListaDependentesPensao>()) {
        for (auto &l : FListas)
            l = new TVerbasCalc(nullptr, prCalc.GetDAOVerbaEmp());
        Troca();
    }
    ~ListasDoMes() {
        Troca();
        for (TVerbasCalc *l : FListas)
            delete l;
    }
    ListasDoMes(const ListasDoMes &) = delete;
    ListasDoMes &operator=(const ListasDoMes &) = delete;

private:
    void Troca() {
        std::swap(FCalc.FVerbas, FListas[0]);
        std::swap(FCalc.FVerbasNao, FListas[1]);
        std::swap(FCalc.FVerbasNaoCons, FListas[2]);
        std::swap(FCalc.FVerbasEspeciais, FListas[3]);
        std::swap(FCalc.FListaDepPensao, FListaDepPensao);
    }
    TCalculo &FCalc;
    TVerbasCalc *FListas[4] = {};
    std::unique_ptr<TListaDependentesPensao> FListaDepPensao;
};

} // namespace

std::unique_ptr<TVerbasCalc> TMedias::VerbasDoMes(int prRef, bool prPlanilhas) {
    TCalculo &c = *FCalc;
    auto q = std::make_unique<TVerbasCalc>(nullptr, c.GetDAOVerbaEmp());
    if (!c.FVerbas)
        return q;
    ListasDoMes proprias(c);
    c.ExecuteMontaVerbas();
    if (prPlanilhas) {
        AdicionaVerbasPlanilha(FContrato.CodEmp, FContrato.CodCol, c.FVerbas, prRef);
        AdicionaVerbasPlanilhaTomador(FContrato.CodEmp, FContrato.CodCol, c.FVerbas, prRef);
    }
    for (const auto &v : *c.FVerbas)
        q->AddCopyVerba(*v);
    TVerbasCalc *lista = q.get();
    // The month's own exclusion rules, assembled with it, apply to the copy.
    c.VerificaVerbasNao(lista, false);
    return q;
}

void TMedias::ProjetaMesAtual() {
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    FProjecao = VerbasDoMes(p);
    // Items that ended before the calculation month do not reach it.
    const TDateTime dia1 = PrimeiroDiaMes(FCalc->FReferencia);
    for (int i = FProjecao->Count() - 1; i >= 0; --i) {
        const TDateTime fim = FProjecao->GetItem(i)->GetDataFim();
        if (!fim.IsNull() && fim < dia1)
            FProjecao->Delete(i);
    }
    if (!HoristaEspecial())
        return;
    // A special-hourly employee's month pays the rest of the hours worked and the hours of the contract.
    AdicionaVerbaDaEmpresa(*FProjecao, "0.005.0.4");
    const Currency horas = FCalc->GetHorasMensais();
    for (const auto &v : *FProjecao)
        if (v->ClaVer("0.001.1.0"))
            v->wRef = v->wRefInt = horas;
}

bool TMedias::HoristaEspecial() const { return FContrato.TipoColaborador == 4; } // special hourly

TDateTime TMedias::DataLancEspecial() const {
    return FAnoComp13 ? TDateTime::EncodeDate(FAnoComp13, 12, 1) : PrimeiroDiaMes(FCalc->FReferencia);
}

void TMedias::AdicionaVerbaDaEmpresa(TVerbasCalc &prLista, const char *prClasse) {
    for (const auto &v : prLista)
        if (ComparaClassificacoes(v->ClaVerNivel(0), prClasse))
            return;
    const int codigo = FCalc->GetVerbaPorClassificacao(prClasse);
    if (codigo != 0 && !prLista.GetVerba(codigo))
        prLista.AddVerba(codigo, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "")->FDataLanc = DataLancEspecial();
}

void TMedias::MesAdmissaoHoristaEspecial(TIntCalc *prIntCalc) {
    // Admitted in the projected month, the employee has no past month: that month is projected with
    // the contract's monthly hours as the hours worked, and its items valued by their formulas.
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    if (!HoristaEspecial() || FContrato.DataAdmissao.IsNull() || FContrato.DataAdmissao.Referencia() != p ||
        FTipos.Contains(T::tcpProvisao13) || FTipos.Contains(T::tcpProvisaoFerias))
        return;
    std::unique_ptr<TVerbasCalc> q = VerbasDoMes(p, false);
    AdicionaVerbaDaEmpresa(*q, "0.005.0.4");
    auto avalia = [&] {
        if (!prIntCalc)
            return;
        prIntCalc->SetVerbasCalc(q.get());
        prIntCalc->IniciaVariaveis();
        prIntCalc->FListaForm.Clear();
        prIntCalc->CalculaSomenteVerbas(false);
        prIntCalc->SetVerbasCalc(nullptr);
    };
    const Currency horas = FCalc->GetHorasMensais();
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    // prDeNovo: the second pass, after the hours put in the items were valued again.
    auto distribui = [&](bool prDeNovo) {
        bool reavaliar = false;
        for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
            TPeriodo &per = *FCalcPeriodos->GetItem(i);
            for (const auto &v : *q) {
                if (!per.PertenceAClassificacao(unicas, v->ClaVerNivel(0)))
                    continue;
                TVerbasPeriodo *mes = per.GetAnoMes(p);
                if (!mes)
                    mes = per.AddAnoMes(p);
                TVerbaCalc *item = mes->VerbasPer()->GetVerba(v->wVerba);
                if (!item)
                    item = mes->VerbasPer()->AddVerba(v->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
                switch (per.GetCampoCalcVerbasMediaSind()) {
                case TCampoCalcVerbasMediaSind::cvmsReferencia:
                    item->wRef = horas;
                    if (!prDeNovo)
                        v->wRef = horas, reavaliar = true;
                    break;
                case TCampoCalcVerbasMediaSind::cvmsReferenciaAuxiliar:
                    item->wRefAux = horas;
                    if (!prDeNovo)
                        v->wRefAux = horas, reavaliar = true;
                    break;
                default:
                    break;
                }
                if (prDeNovo || per.GetCampoCalcVerbasMediaSind() == TCampoCalcVerbasMediaSind::cvmsValor)
                    item->wValor = v->wValor;
            }
        }
        return reavaliar;
    };
    avalia();
    if (distribui(false)) {
        avalia();
        distribui(true);
    }
}

namespace {

//! The list's item of the code takes the value, or a copy of the item is appended.
void PoeValor(TVerbasCalc &prLista, const TVerbaCalc &prItem) {
    if (TVerbaCalc *v = prLista.GetVerba(prItem.wVerba))
        v->wValor = prItem.wValor;
    else
        prLista.AddCopyVerba(prItem);
}

void OrdenaPorCodigo(TVerbasCalc &prLista) {
    std::vector<std::unique_ptr<TVerbaCalc>> itens;
    while (prLista.Count() > 0)
        itens.push_back(prLista.Extract(0));
    std::stable_sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a->wVerba < b->wVerba; });
    for (auto &item : itens)
        prLista.Add(item.release());
}

bool PeriodoDeRescisao(TTipoCalculoPeriodo t) {
    return t == T::tcpFeriasProp_Resc || t == T::tcpFeriasVenc_Resc || t == T::tcpFeriasDobro_Resc ||
           t == T::tcpDecimoTerc_Resc;
}

} // namespace

void TMedias::CalculaMediasPorFormula(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos) {
    ProjetaMesAtual();
    prIntCalc.IniciaVariaveis();
    prIntCalc.SetTipoFolha(TTipoCalculoRH::tcalcMedias);
    FBaseMediasHE = FBaseMediasHESit = Currency();
    FVerbasBaseHE->Clear();
    FVerbasBaseHESit->Clear();
    // Average items that make up the overtime base are valued first: the others may read that base.
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        prIntCalc.SetVerbasCalc(FCalcPeriodos->GetItem(i)->GetVerbasMedia());
        prIntCalc.IniciaVariaveis();
        prIntCalc.CalculaSomenteVerbasMedias(true, false);
    }
    prIntCalc.SetVerbasCalc(nullptr);
    FCalculou = true;
    MaiorMedia(prTipos);
    BaseHEDosMaioresPeriodos(prTipos);
    BaseHEDaProjecao(prIntCalc, prTipos);
    const Currency b13 = BasesHEPorTipo();
    // The remaining average items, with the overtime hourly salary over the base of their period.
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        prIntCalc.SetVerbasCalc(p.GetVerbasMedia());
        prIntCalc.IniciaVariaveis();
        prIntCalc.ConverteRefEmValor();
        prIntCalc.FBaseHEParaMedias = p.FTipoCalcPeriodo == T::tcpSituacao && prTipos.Contains(T::tcpSituacao)
                                          ? FBaseMediasHESit
                                          : p.FBaseMediasHE + FBaseMediasHE;
        prIntCalc.CalculaSomenteVerbasMedias(false, true);
        prIntCalc.ConverteRefEmHoras();
    }
    FCalculou = true;
    MaiorMedia(prTipos);
    prIntCalc.IniciaVariaveis();
    prIntCalc.FBaseHEParaMedias = FBaseMediasHESit > Currency() ? FBaseMediasHESit : b13 + FBaseMediasHE;
    OrdenaPorCodigo(*FVerbasBaseHE);
    OrdenaPorCodigo(*FVerbasBaseHESit);
}

void TMedias::BaseHEDosMaioresPeriodos(TTiposCalculoPeriodo prTipos) {
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo != T::tcpSituacao) {
            Currency base;
            if (p.FMaiorPeriodo)
                for (const auto &v : *p.GetVerbasMedia()) {
                    if (!v->GetBaseHEVer())
                        continue;
                    // The projected month earns the average in place of its own overtime.
                    if (TVerbaCalc *x = FProjecao->GetVerba(v->wVerba)) {
                        x->wRef = x->wRefInt = x->wValor = x->wValorInt = v->wValor;
                        x->wValorCalculado = true;
                    }
                    base += v->wValor;
                    PoeValor(*FVerbasBaseHE, *v);
                }
            p.FBaseMediasHE = base;
        } else if (prTipos.Contains(T::tcpSituacao) && p.FMaiorPeriodo) {
            for (const auto &v : *p.GetVerbasMedia()) {
                if (!v->GetBaseHEVer())
                    continue;
                if (const TVerbaCalc *antes = FVerbasBaseHESit->GetVerba(v->wVerba))
                    FBaseMediasHESit -= antes->wValor;
                FBaseMediasHESit += v->wValor;
                PoeValor(*FVerbasBaseHESit, *v);
            }
        }
    }
}

void TMedias::BaseHEDaProjecao(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos) {
    prIntCalc.SetVerbasCalc(FProjecao.get());
    prIntCalc.OrdenaVerbasCalcPorCodigo();
    prIntCalc.IniciaVariaveis();
    prIntCalc.CalculaSomenteVerbasMedias(true, false);
    prIntCalc.SetVerbasCalc(nullptr);
    // The month's own overtime-base items that no average replaced add to the bases.
    FBaseMediasHE = Currency();
    for (const auto &v : *FProjecao) {
        if (!v->GetBaseHEVer() || !v->wValorCalculado)
            continue;
        const Currency valor = v->wValorInt > Currency() ? v->wValorInt : v->wValor;
        if (!FVerbasBaseHE->GetVerba(v->wVerba)) {
            FVerbasBaseHE->AddCopyVerba(*v);
            FBaseMediasHE += valor;
        }
        if (!FVerbasBaseHESit->GetVerba(v->wVerba)) {
            FVerbasBaseHESit->AddCopyVerba(*v);
            FBaseMediasHESit += valor;
        }
    }
    if (!prTipos.Contains(T::tcpSituacao)) {
        FVerbasBaseHESit->Clear();
        FBaseMediasHESit = Currency();
    }
}

Currency TMedias::BasesHEPorTipo() {
    // Each kind's base is the sum of its highest periods; the 13th salary's is the first kind's not
    // of a termination that has one.
    std::map<T, Currency> total;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo != T::tcpSituacao && p.FMaiorPeriodo)
            total[p.FTipoCalcPeriodo] += p.FBaseMediasHE;
    }
    Currency b13;
    bool achou = false;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo == T::tcpSituacao)
            continue;
        p.FBaseMediasHE = total[p.FTipoCalcPeriodo];
        if (!achou && !PeriodoDeRescisao(p.FTipoCalcPeriodo) && !p.FBaseMediasHE.IsZero())
            b13 = p.FBaseMediasHE, achou = true;
    }
    return b13;
}

void TMedias::MesesDosLancamentos() {
    TPlanLancFolhaMGR &l = *FDAOPlanLanc;
    if (l.FieldCount() == 0 || FCalcPeriodos->Count() == 0)
        return;
    const int emp = FContrato.CodEmp, col = FContrato.CodCol;
    const int y12 = FAnoComp13 ? FAnoComp13 * 100 + 12 : 0;
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    l.SearchNearest("BDCODEMP;BDCODCOL;BDTIPO;BDREF;BDCODVER",
                    {Variant(emp), Variant(col), Variant(0), Variant(0), Variant(0)});
    for (; !l.Eof() && l.FN("BDCODEMP").AsInteger() == emp && l.FN("BDCODCOL").AsInteger() == col; l.Next()) {
        const bool sem_data = l.FN("BDDATALANC").IsNull();
        const int complanc = l.FN("BDCOMPLANC").AsInteger();
        const TDateTime data =
            sem_data ? TDateTime::EncodeDate(complanc / 100, complanc % 100, 1) : l.FN("BDDATALANC").AsDateTime();
        if ((FRefRescisao && data.Referencia() == FRefRescisao) ||
            (y12 && data.Referencia() == y12 && !FTipos.Contains(T::tcpCompDecimoTerc)))
            continue;
        const std::string cla = l.FN("BDCLAVER").AsString();
        const int verba = l.FN("BDCODVER").AsInteger();
        const int tipo = l.FN("BDTIPO").AsInteger();
        for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
            TPeriodo &p = *FCalcPeriodos->GetItem(i);
            const bool cai =
                sem_data ? complanc >= p.GetDataInicio().Referencia() && complanc <= p.GetDataFinal().Referencia()
                         : data >= p.GetDataInicio() && data <= p.GetDataFinal();
            if (!cai || !p.PertenceAClassificacao(unicas, cla))
                continue;
            TVerbasPeriodo *mes = p.GetAnoMes(data.Referencia());
            if (!mes)
                mes = p.AddAnoMes(data.Referencia());
            TVerbaCalc *item = mes->VerbasPer()->GetVerba(verba);
            const bool existia = item != nullptr;
            if (!item)
                item = mes->VerbasPer()->AddVerba(verba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            const bool horas =
                SearchKeyRefEmp(emp, data.Referencia()) && RegraHoras(cla, l.FN("BDTIPOREFVER").AsInteger());
            Currency r;
            if (!l.FN("BDREFLANC_PLA").AsCurrency().IsZero() && tipo != 1 && tipo != 100 && tipo != 101) {
                // The sheet's reference is summed again over the second reading of the entries.
                TPlanLancFolhaMGR &t = *FDAOPlanLancT;
                const std::vector<Variant> chave{Variant(emp), Variant(col), Variant(verba), Variant(complanc)};
                if (t.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC", chave))
                    for (; !t.Eof() && t.FN("BDCODEMP").AsInteger() == emp && t.FN("BDCODCOL").AsInteger() == col &&
                           t.FN("BDCODVER").AsInteger() == verba && t.FN("BDCOMPLANC").AsInteger() == complanc;
                         t.Next()) {
                        const Currency ref = t.FN("BDREFLANC").AsCurrency();
                        r += horas ? HorasToValor(ref, true) : ref;
                        p.FConvHoras = p.FConvHoras || horas;
                    }
                if (p.FConvHoras) {
                    r = ValorToHoras(r, true);
                    p.FConvHoras = false;
                }
            } else if (!existia || tabela::TextoParaBool(l.FN("BDDEDFORMREFVER").AsString()))
                r = l.FN("BDREFLANC").AsCurrency();
            if (horas) {
                r = HorasToValor(r, true);
                p.FConvHoras = true;
            }
            item->wRef += r;
            item->wRefAux += l.FN("BDREFAUXLANC").AsCurrency();
            item->wValor += l.FN("BDVALLANC").AsCurrency();
            Congela(p, *item);
        }
    }
}

void TMedias::Congela(TPeriodo &prPeriodo, TVerbaCalc &prItem) {
    const bool situacao = prItem.IsVerbaSituacaoFolhaNormal();
    if (situacao || prPeriodo.GetCampoCalcVerbasMediaSind() == TCampoCalcVerbasMediaSind::cvmsValor)
        prItem.wIgFormVal = true;
    if (situacao)
        prItem.wRef = prItem.wRefAux = prItem.wValor;
}

void TMedias::MesesDaRescisao() { MesesDaRescisao(FCalc ? FCalc->GetIntCalc() : nullptr); }

void TMedias::MesesDaRescisao(TIntCalc *prIntCalc) {
    // The entries of the termination month (or of December of the 13th-salary year), one item per
    // pay item, placed in every period whose months span their launch month.
    FVerbasResc->Clear();
    TPlanLancFolhaMGR &r = *FDAOPlanLancR;
    const int emp = FContrato.CodEmp, col = FContrato.CodCol;
    if (r.FieldCount() > 0 && r.SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        for (; !r.Eof() && r.FN("BDCODEMP").AsInteger() == emp && r.FN("BDCODCOL").AsInteger() == col; r.Next()) {
            const int verba = r.FN("BDCODVER").AsInteger();
            TVerbaCalc *item = FVerbasResc->GetVerba(verba);
            if (!item)
                item = FVerbasResc->AddVerba(verba, {}, {}, {}, {}, {}, TOrVerba::tovPlanLanc, "");
            const int complanc = r.FN("BDCOMPLANC").AsInteger();
            item->FDataLanc = !r.FN("BDDATALANC").IsNull() ? r.FN("BDDATALANC").AsDateTime()
                              : complanc < 1               ? FCalcPeriodos->GetDataRescisao()
                                                           : TDateTime::EncodeDate(complanc / 100, complanc % 100, 1);
            if (item->wOrVerba != TOrVerba::tovPlanLancValor)
                item->wOrVerba = TOrVerba::tovPlanLanc;
            const Currency ref = r.FN("BDREFLANC").AsCurrency(), val = r.FN("BDVALLANC").AsCurrency();
            if (!ref.IsZero()) {
                item->wRef += ref;
                AcrescentaFormula(item->wFormRef, ref);
            }
            if (!val.IsZero()) {
                item->wValor += val;
                std::string f = item->wFormVal();
                AcrescentaFormula(f, val);
                item->SetwFormVal(f);
                item->wOrVerba = TOrVerba::tovPlanLancValor;
            }
            item->wRefAux += r.FN("BDREFAUXLANC").AsCurrency();
        }
    VerbasDoMesDaRescisao(prIntCalc);
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    for (const auto &i : *FVerbasResc) {
        if ((i->wRefAux + i->wRef + i->wValor).IsZero())
            continue;
        const int mes_lanc = i->FDataLanc.Referencia();
        for (int k = 0; k < FCalcPeriodos->Count(); ++k) {
            TPeriodo &p = *FCalcPeriodos->GetItem(k);
            if (mes_lanc < p.GetDataInicio().Referencia() || mes_lanc > p.GetDataFinal().Referencia() ||
                !p.PertenceAClassificacao(unicas, i->ClaVerNivel(0)))
                continue;
            TVerbasPeriodo *mes = p.GetAnoMes(mes_lanc);
            if (!mes)
                mes = p.AddAnoMes(mes_lanc);
            TVerbaCalc *item = mes->VerbasPer()->GetVerba(i->wVerba);
            if (!item)
                item = mes->VerbasPer()->AddVerba(i->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            Currency r = i->wRef;
            if (SearchKeyRefEmp(emp, mes_lanc) && RegraHoras(i->ClaVerNivel(0), int(i->GetTipoRefVer()))) {
                r = HorasToValor(r, true);
                p.FConvHoras = true;
            }
            if (FAnoComp13) {
                item->wRef = r, item->wRefAux = i->wRefAux, item->wValor = i->wValor;
            } else {
                item->wRef += r, item->wRefAux += i->wRefAux, item->wValor += i->wValor;
            }
            Congela(p, *item);
        }
    }
}

void TMedias::VerbasDoMesDaRescisao(TIntCalc *prIntCalc) {
    // The month's configured variable pay and its paid rest join the typed entries, valued by their
    // formulas, so that the termination month (or December) is averaged as it will be paid.
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    std::unique_ptr<TVerbasCalc> q = VerbasDoMes(p);
    const TDateTime data = FRefRescisao < 1 ? TDateTime::EncodeDate(FAnoComp13, 12, 31) : FContrato.DataRescisao;
    for (const auto &v : *q) {
        if (FVerbasResc->GetVerba(v->wVerba) ||
            !(v->ClaVer("0.006.0") || v->ClaVer("0.001.3.0") || v->ClaVer("0.001.1") || v->GetBaseHEVer()))
            continue;
        TVerbaCalc *n = FVerbasResc->AddVerba(v->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
        n->wFormRefAux = v->wFormRefAux;
        n->wFormRef = v->wFormRef;
        n->SetwFormVal(v->wFormVal());
        n->FDataLanc = data;
    }
    const TDateTime data_dsr = FAnoComp13 ? TDateTime::EncodeDate(FAnoComp13, 12, 1) : FContrato.DataRescisao;
    auto acrescenta = [&](int prCodigo) {
        if (prCodigo == 0 || FVerbasResc->GetVerba(prCodigo))
            return;
        const TVerbaCalc *modelo = q->GetVerba(prCodigo);
        TVerbaCalc *n = modelo ? FVerbasResc->AddCopyVerba(*modelo)
                               : FVerbasResc->AddVerba(prCodigo, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
        n->wRef = n->wRefInt = n->wValor = n->wValorInt = Currency();
        n->FDataLanc = data_dsr;
    };
    auto primeira_de_q = [&](const char *prClasse) {
        for (const auto &v : *q)
            if (ComparaClassificacoes(v->ClaVerNivel(0), prClasse))
                return v->wVerba;
        return 0;
    };
    acrescenta(primeira_de_q("0.005.0.2"));
    acrescenta(FCalc->GetVerbaPorClassificacao("0.005.0.2"));
    acrescenta(primeira_de_q("0.005.0.1"));
    acrescenta(FCalc->GetVerbaPorClassificacao("0.005.0.1"));
    for (const char *classe : {"0.005.0.4", "0.005.0.5"}) {
        const int codigo = primeira_de_q(classe);
        acrescenta(codigo ? codigo : FCalc->GetVerbaPorClassificacao(classe));
    }
    q.reset();
    if (!prIntCalc)
        return;
    prIntCalc->IniciaVariaveis();
    prIntCalc->FListaForm.Clear();
    TVerbasCalc *resc = FVerbasResc.get();
    // The vacation paid in the payroll month mirrors its items into the month's.
    if (TDAOFactory *ferias = FCalc->FDAOVerbaRFe.get();
        ferias && !ferias->IsEmpty() && ferias->FindField("BDCODVER") >= 0 && ferias->FindField("BDREFFN") >= 0) {
        TVerbasCalc avulsas(nullptr, FCalc->GetDAOVerbaEmp());
        for (ferias->First(); !ferias->Eof(); ferias->Next()) {
            if (ferias->FN("BDCODEMP").AsInteger() != FContrato.CodEmp ||
                ferias->FN("BDCODCOL").AsInteger() != FContrato.CodCol || ferias->FN("BDREFFN").AsInteger() != p)
                continue;
            TVerbaCalc *v = avulsas.AddVerba(ferias->FN("BDCODVER").AsInteger(), {}, {}, {}, {}, {},
                                             TOrVerba::tovCalculoFerias, "");
            if (v->ClaVerNivel(1) != "9")
                prIntCalc->DeveAdicionarEspelho(v, resc, "", TOrVerba::tovCalculoFerias);
        }
    }
    prIntCalc->SetVerbasCalc(resc);
    prIntCalc->AtribuiFormulasDasVerbasSim();
    prIntCalc->CalculaSomenteVerbas(false);
    prIntCalc->SetVerbasCalc(nullptr);
}

void TMedias::MesesDSR() {
    // A DSR average keeps only the months in which the average it belongs to had pay items.
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &w = *FCalcPeriodos->GetItem(i);
        if (w.GetCodTipoDSR() != 0 ||
            !(w.PertenceAClassificacao(unicas, "0.005") || w.PertenceAClassificacao(unicas, "0.800.1")))
            continue;
        const int codigo = w.GetCodTipoMediaSind();
        std::vector<TPeriodo *> parceiros;
        for (int j = 0; j < FCalcPeriodos->Count(); ++j) {
            TPeriodo &q = *FCalcPeriodos->GetItem(j);
            if (&q != &w && q.GetCodTipoDSR() == codigo && MesmaJanela(q, w))
                parceiros.push_back(&q);
        }
        for (int m = 0; m < w.CountAnoMes(); ++m) {
            TVerbasPeriodo &mes = *w.GetAnoMesIndex(m);
            const bool tem = std::any_of(parceiros.begin(), parceiros.end(), [&](TPeriodo *q) {
                const TVerbasPeriodo *pm = q->GetAnoMes(mes.AnoMes());
                return pm && pm->VerbasPer()->Count() > 0;
            });
            if (!tem)
                mes.VerbasPer()->Clear();
        }
    }
}

void TMedias::MesesQueContam() {
    // Days worked without situation and vacation (W) and days in situation (S) of a month, read once.
    std::map<int, std::pair<int, int>> dias;
    TParserFormulaRH *parser = FCalc->FParser;
    const TEmpCalc *emp = FCalc->GetDAOEmp();
    int regra = 0;
    if (emp && !FCalc->GetDAOEmp()->IsEmpty()) {
        const std::string t = UpperCase(Trim(FCalc->GetDAOEmp()->FN("BDCALCMEDIASTEMP").AsString()));
        regra = t == "TRUE" ? 1 : (t.size() == 1 && t[0] >= '0' && t[0] <= '3') ? t[0] - '0' : 0;
    }
    auto dias_do_mes = [&](int ref) {
        auto it = dias.find(ref);
        if (it != dias.end())
            return it->second;
        const int ano = ref / 100, m = ref % 100, dm = DaysInMonth(ano, m);
        int trab = dm, sit = 0;
        if (parser) {
            parser->SetReferencia(ref);
            // The first 15 days of a sickness or work accident are paid by the company: worked.
            sit = std::max(0, parser->DiasSitMes() - parser->DiasSitAuxDoe15() - parser->DiasSitAciTrab15());
            trab = std::max(0, dm - sit - parser->DiasFerMes());
        }
        const TDateTime adm = FContrato.DataAdmissao;
        if (TIntCalc *ic = FCalc->GetIntCalc()) {
            // The interpreter's own count of the days of the contract in the month (admission and
            // termination taken out, situations and vacation left in), over the whole month.
            const bool integral = ic->FIntegral;
            ic->FIntegral = false;
            ic->IniciaVariaveis();
            trab = int(ic->DiasTrab(false, false, false, true, true, true, false).Raw() / Currency::Scale);
            ic->FIntegral = integral;
        } else if (!adm.IsNull() && adm.Referencia() == ref)
            trab = std::max(0, trab - (adm.Day() - 1)); // days before the admission are not worked
        else if (!adm.IsNull() && adm.Referencia() > ref)
            trab = 0;
        if (sit == dm)
            sit = trab;
        return dias[ref] = {trab, sit};
    };
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        const int fim = p.GetDataFinal().Referencia();
        for (int ref = p.GetDataInicio().Referencia(); ref <= fim; ref = ref % 100 == 12 ? ref + 89 : ref + 1) {
            TVerbasPeriodo *mes = p.GetAnoMes(ref);
            if (!mes)
                mes = p.AddAnoMes(ref);
            const auto [w, s] = dias_do_mes(ref);
            if (p.FIgnoraDiasSit)
                mes->FInclMes = w + s > 0;
            else
                switch (regra) {
                case 0:
                    mes->FInclMes = s < 15 && w >= 15;
                    break;
                case 1:
                    mes->FInclMes = w - s >= 15;
                    break;
                case 2:
                    mes->FInclMes = w - s >= 1;
                    break;
                default:
                    mes->FInclMes = w >= 15;
                }
            mes->FInclMesSoma = true;
        }
    }
    if (parser)
        parser->SetReferencia(FCalc->FReferencia);
}

// --- highest average and getters -------------------------------------------------------------------------

Currency TMedias::GetSomaPeriodo(TPeriodo &prPeriodo, bool prExclusao) {
    Currency soma;
    for (const auto &v : *prPeriodo.GetVerbasMedia())
        if (!prExclusao || !prPeriodo.GetEhVerbaParaExcluirMedias(v->wVerba))
            soma += v->wValor;
    return soma;
}

Currency TMedias::GetSomaAgregado(TPeriodo &prPeriodo, bool prExclusao) {
    const int dsr = prPeriodo.GetCodTipoDSR();
    const int codigo = prPeriodo.GetCodTipoMediaSind();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &q = *FCalcPeriodos->GetItem(i);
        if (!MesmaJanela(q, prPeriodo))
            continue;
        if (dsr > 0 && q.GetCodTipoMediaSind() == dsr)
            return GetSomaPeriodo(q, prExclusao);
        if (dsr <= 0 && q.GetCodTipoDSR() == codigo)
            return GetSomaPeriodo(q, false);
    }
    return Currency();
}

std::vector<TPeriodo *> TMedias::PeriodosDoTipo(TTipoCalculoPeriodo prTipo) {
    std::vector<TPeriodo *> r;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i)
        if (FCalcPeriodos->GetItem(i)->FTipoCalcPeriodo == prTipo)
            r.push_back(FCalcPeriodos->GetItem(i));
    return r;
}

Currency TMedias::Selecao(const std::vector<TPeriodo *> &prCandidatos, int prCodTMS, bool prExclusao) {
    TPeriodo *melhor = nullptr;
    Currency peso_melhor;
    for (TPeriodo *p : prCandidatos) {
        if (p->GetCodTipoMediaSind() != prCodTMS)
            continue;
        const Currency peso = GetSomaPeriodo(*p, prExclusao) + GetSomaAgregado(*p, prExclusao);
        if (peso > peso_melhor)
            melhor = p, peso_melhor = peso;
    }
    if (!melhor)
        return Currency();
    for (TPeriodo *p : prCandidatos)
        if (p->GetCodTipoMediaSind() == prCodTMS)
            p->FMaiorPeriodo = p == melhor;
    return GetSomaPeriodo(*melhor, prExclusao);
}

Currency TMedias::GetSomaVerbas13Salario(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao) {
    return Selecao(PeriodosDoTipo(prTipo), prCodTMS, prExclusao);
}

Currency TMedias::GetSomaVerbasAvisoPrevio(int prCodTMS, TTipoCalculoPeriodo prTipo) {
    return Selecao(PeriodosDoTipo(prTipo), prCodTMS, true);
}

Currency TMedias::GetSomaVerbasSituacao(int prCodTMS, TGruPSit prGrupo) {
    std::vector<TPeriodo *> candidatos;
    for (TPeriodo *p : PeriodosDoTipo(T::tcpSituacao))
        if (p->FGrupoSituacao == prGrupo)
            candidatos.push_back(p);
    return Selecao(candidatos, prCodTMS, false);
}

Currency TMedias::GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao) {
    // Groups of one acquisition period, vacation and kind; inside a group, one period per plan item
    // in the order of the item code's text.
    std::map<std::string, std::map<std::string, TPeriodo *>> grupos;
    for (TPeriodo *p : PeriodosDoTipo(prTipo)) {
        const std::string chave = FormatDateTime("yyyy-mm-dd", p->FDataIniPerAquis) + "." +
                                  FormatDateTime("yyyy-mm-dd", p->FDataFimPerAquis) + "." +
                                  std::to_string(p->FCodigoFerias) + "." + std::to_string(int(p->FTipoCalcPeriodo));
        grupos[chave].emplace(std::to_string(p->FCodItemSind), p);
    }
    Currency soma;
    for (auto &[chave, grupo] : grupos) {
        TPeriodo *melhor = nullptr;
        Currency peso_melhor;
        for (auto &[item, p] : grupo) {
            if (p->GetCodTipoMediaSind() != prCodTMS)
                continue;
            const Currency peso = GetSomaPeriodo(*p, prExclusao) + GetSomaAgregado(*p, prExclusao);
            if (peso > peso_melhor)
                melhor = p, peso_melhor = peso;
        }
        if (melhor) {
            melhor->FMaiorPeriodo = true;
            soma += GetSomaPeriodo(*melhor, prExclusao);
        }
    }
    return soma;
}

Currency TMedias::GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, TDateTime prIni, TDateTime prFim,
                                      int prCodFerias) {
    std::map<int, TPeriodo *> primeiro_por_tipo;
    for (TPeriodo *p : PeriodosDoTipo(prTipo))
        if (p->FDataIniPerAquis == prIni && p->FDataFimPerAquis == prFim && p->FCodigoFerias == prCodFerias)
            primeiro_por_tipo.emplace(p->GetCodTipoMediaSind(), p);
    auto it = primeiro_por_tipo.find(prCodTMS);
    if (it == primeiro_por_tipo.end())
        return Currency();
    TPeriodo &p = *it->second;
    if (!(GetSomaPeriodo(p, false) + GetSomaAgregado(p, false) > Currency()))
        return Currency();
    p.FMaiorPeriodo = true;
    return GetSomaPeriodo(p, false);
}

Currency TMedias::GetMediaFeriasProporcionais(int c) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, false));
}

Currency TMedias::GetMediaFeriasProporcionais(int c, TDateTime prIni, TDateTime prFim, int prCodFerias) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, prIni, prFim, prCodFerias));
}

Currency TMedias::GetMediaFeriasDobro(int c) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Dobro, false));
}

Currency TMedias::GetMediaFeriasDobro(int c, TDateTime prIni, TDateTime prFim, int prCodFerias) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Dobro, prIni, prFim, prCodFerias));
}

Currency TMedias::GetMediaFeriasVencidas_Provisao(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, false)) : Currency();
}

Currency TMedias::GetMediaFeriasProporcionais_Resc(int c, bool prExclusao) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp_Resc, prExclusao)) : Currency();
}

Currency TMedias::GetMediaFeriasVencidas_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasVenc_Resc, false)) : Currency();
}

Currency TMedias::GetMediaFeriasDobro_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro_Resc, false)) : Currency();
}

Currency TMedias::GetMedia13Salario(int c) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbas13Salario(c, T::tcpDecimoTerc, false) +
                    GetSomaVerbas13Salario(c, T::tcpProvisao13, false));
}

Currency TMedias::GetMedia13Salario_Resc(int c, bool prExclusao) {
    return FCalculou ? Resposta(GetSomaVerbas13Salario(c, T::tcpDecimoTerc_Resc, prExclusao)) : Currency();
}

Currency TMedias::GetMediaAvisoPrevio_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasAvisoPrevio(c, T::tcpAvisoPrevio)) : Currency();
}

Currency TMedias::GetMediaSituacao(int c, TGruPSit prGrupo) {
    return FCalculou ? Resposta(GetSomaVerbasSituacao(c, prGrupo)) : Currency();
}

void TMedias::MaiorMedia(TTiposCalculoPeriodo prTipos) {
    auto pede = [&](std::initializer_list<T> tipos) {
        if (prTipos.Contains(T::tcpTodos))
            return true;
        return std::any_of(tipos.begin(), tipos.end(), [&](T t) { return prTipos.Contains(t); });
    };
    for (FDAOTMS->First(); !FDAOTMS->Eof(); FDAOTMS->Next()) {
        const int c = FDAOTMS->GetCODTMS();
        if (pede({T::tcpFeriasProp, T::tcpProvisaoFerias}))
            GetMediaFeriasProporcionais(c);
        if (pede({T::tcpProvisaoFerias_Venc}))
            GetMediaFeriasVencidas_Provisao(c);
        if (pede({T::tcpFeriasDobro, T::tcpProvisaoFerias_Dobro}))
            GetMediaFeriasDobro(c);
        if (pede({T::tcpFeriasProp_Resc}))
            GetMediaFeriasProporcionais_Resc(c, false);
        if (pede({T::tcpFeriasVenc_Resc}))
            GetMediaFeriasVencidas_Resc(c);
        if (pede({T::tcpFeriasDobro_Resc}))
            GetMediaFeriasDobro_Resc(c);
        if (pede({T::tcpSituacao}))
            for (TGruPSit g :
                 {TGruPSit::gpsMaternidade, TGruPSit::gpsMaternidadeEmp, TGruPSit::gpsDoenca, TGruPSit::gpsDoenca15,
                  TGruPSit::gpsDoencaTrab, TGruPSit::gpsAciTrab, TGruPSit::gpsAciTrab15, TGruPSit::gpsMilitar,
                  TGruPSit::gpsApoInvalidez, TGruPSit::gpsSindical, TGruPSit::gpsLicensa, TGruPSit::gpsOutras})
                GetMediaSituacao(c, g);
        if (pede({T::tcpDecimoTerc, T::tcpCompDecimoTerc, T::tcpProvisao13}))
            GetMedia13Salario(c);
        if (pede({T::tcpDecimoTerc_Resc}))
            GetMedia13Salario_Resc(c, false);
        if (pede({T::tcpAvisoPrevio}))
            GetMediaAvisoPrevio_Resc(c);
    }
}

TVerbasCalc *TMedias::GetTodasAsVerbas() {
    FTodasAsVerbas->Clear();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        p.OrdenaAnoMes();
        for (const auto &v : *p.GetVerbasMedia())
            if (!v->wValor.IsZero() && !FTodasAsVerbas->GetVerba(v->wVerba))
                FTodasAsVerbas->AddCopyVerba(*v);
        for (int m = 0; m < p.CountAnoMes(); ++m)
            for (const auto &v : *p.GetAnoMesIndex(m)->VerbasPer())
                if (!v->wValor.IsZero() && !FTodasAsVerbas->GetVerba(v->wVerba))
                    FTodasAsVerbas->AddCopyVerba(*v);
    }
    return FTodasAsVerbas.get();
}

// --- the month's own launches --------------------------------------------------------------------------------

namespace {

bool OrigemPorNivel(TOrVerba o) {
    return o == TOrVerba::tovSind || o == TOrVerba::tovCC || o == TOrVerba::tovFuc || o == TOrVerba::tovEmp ||
           o == TOrVerba::tovCol || o == TOrVerba::tovPRes;
}

//! One row of the launch sheet or of the prepared entries laid over the list's pay item.
struct LinhaLancamento {
    int verba;
    Currency ref, val;
    bool zerar;
    bool ig_ref, ig_val;
    TDateTime data;
};

} // namespace

static void AplicaLancamento(TVerbasCalc &prVerbas, const LinhaLancamento &l, TOrVerba prOrigem, TOrVerba prOrigemValor,
                             bool prHoras, int prPropCalc) {
    TVerbaCalc *v = prVerbas.GetVerba(l.verba);
    // A configured item, or one that earlier rows of the sheet already laid over, takes the row.
    if (v && !OrigemPorNivel(v->wOrVerba) && v->wOrVerba != prOrigem && v->wOrVerba != prOrigemValor)
        return;
    if (!v)
        v = prVerbas.AddVerba(l.verba, {}, {}, {}, {}, {}, prOrigem, "");
    // Amounts taken as typed start from zero, and so do their formula texts.
    auto como_digitado = [&] {
        v->wOrVerba = prOrigemValor;
        v->wRef = v->wValor = Currency();
        v->wFormRef.clear();
        v->SetwFormVal("");
    };
    if (v->wOrVerba != prOrigemValor) {
        v->wOrVerba = prOrigem;
        if (!l.val.IsZero())
            como_digitado();
    }
    if (l.zerar)
        como_digitado();
    if (!l.ref.IsZero()) {
        AcrescentaFormula(v->wFormRef, l.ref);
        if (prHoras && v->GetTipoRefVer() == TVerbaTipoRef::vtfHora)
            v->wRef = ValorToHoras(HorasToValor(v->wRef, true) + HorasToValor(l.ref, true));
        else
            v->wRef += l.ref;
    }
    if (!l.val.IsZero()) {
        std::string f = v->wFormVal();
        AcrescentaFormula(f, l.val);
        v->SetwFormVal(f);
        v->wValor += l.val;
    }
    v->wIgFormRef = l.ig_ref;
    v->wIgFormVal = l.ig_val;
    const TDateTime ini = v->GetDataIni(), fim = v->GetDataFim();
    if (!ini.IsNull() && ini.Day() == 1 && !fim.IsNull() && fim.Day() == DaysInMonth(fim.Year(), fim.Month()) &&
        ini.Referencia() == fim.Referencia())
        v->wProp = prPropCalc;
    else
        v->wProp = ini.IsNull() || fim.IsNull() ? prPropCalc : int(fim - ini) + 1;
    v->FDataLanc = l.data;
}

void TMedias::AdicionaVerbasPlanilha(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef) {
    TPlanLancMGR &s = *FDAOTPLANLANC;
    (void)prRef;
    if (s.FieldCount() == 0 || !s.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return;
    const bool horas = SearchKeyRefEmp(prCodEmp, FCalc ? FCalc->FReferencia : prRef);
    for (; !s.Eof() && s.FN("BDCODEMP").AsInteger() == prCodEmp && s.FN("BDCODCOL").AsInteger() == prCodCol; s.Next()) {
        const LinhaLancamento l{s.FN("BDCODVER").AsInteger(),
                                s.FN("BDREFLANC").AsCurrency(),
                                s.FN("BDVALLANC").AsCurrency(),
                                tabela::TextoParaBool(s.FN("BDZERAR").AsString()),
                                tabela::TextoParaBool(s.FN("BDREFCONGLANC").AsString()),
                                tabela::TextoParaBool(s.FN("BDVALCONGLANC").AsString()),
                                s.FN("BDDATALANC").AsDateTime()};
        AplicaLancamento(*prVerbas, l, TOrVerba::tovPlanLanc, TOrVerba::tovPlanLancValor, horas,
                         FCalc ? FCalc->FPropCalc : 0);
    }
}

void TMedias::AdicionaVerbasPlanilhaTomador(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef) {
    TVerbasPrepFNMGR &s = *FDAOPLANLANCTOM;
    if (s.FieldCount() == 0 || !s.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return;
    const bool horas = SearchKeyRefEmp(prCodEmp, FCalc ? FCalc->FReferencia : prRef);
    for (; !s.Eof() && s.FN("BDCODEMP").AsInteger() == prCodEmp && s.FN("BDCODCOL").AsInteger() == prCodCol; s.Next()) {
        const int ref = s.FN("BDREFERENCIA").AsInteger();
        const LinhaLancamento l{s.FN("BDCODVER").AsInteger(),
                                s.FN("BDREFVPFN").AsCurrency(),
                                s.FN("BDVALVPFN").AsCurrency(),
                                false,
                                tabela::TextoParaBool(s.FN("BDIGNREFVPFN").AsString()),
                                tabela::TextoParaBool(s.FN("BDIGNVALVPFN").AsString()),
                                TDateTime::EncodeDate(ref / 100, ref % 100, 1)};
        AplicaLancamento(*prVerbas, l, TOrVerba::tovPlanLancRateio, TOrVerba::tovPlanLancRateioValor, horas,
                         FCalc ? FCalc->FPropCalc : 0);
    }
}

} // namespace folha
