// The employee's INSS of one calculation: which items are bases of the month, the 13th salary and
// vacation, the notice period apart, the other employments, and how the bracket lookups of the legal
// table are combined, clamped and published; the getters of the final figures through the statutory
// items; the items the tax step adds.
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

//! The slots of the INSS result, in the order of their published names.
enum SlotInss {
    sBase,
    sValor,
    sAliq,
    sBase13,
    sValor13,
    sAliq13,
    sBaseFe,
    sValorFe,
    sAliqFe,
    sBaseFerFol,
    sValorFerFol,
    sAliqFerFol,
    sBaseMV,
    sBaseMV13,
    sValorMV,
    sValorMV13,
    sBaseAP,
    sValorAP,
    sBase13AP,
    sValor13AP,
    sAliqAP,
    sAliq13AP,
    sBaseTransf,
    sValorTransf,
    sTotalSlots = 28
};

const char *const NomesInss[20] = {"baseinss",       "valorinssn",       "aliqinssn",       "baseinss13",
                                   "valorinss13",    "aliqinss13",       "baseinssfe",      "valorinssfe",
                                   "aliqinssfe",     "baseinssferfol",   "valinssferfol",   "aliqinssferfol",
                                   "baseinsscalcMV", "baseinsscalcMV13", "valorinsscalcMV", "valorinsscalcMV13",
                                   "baseinssap",     "valorinssap",      "baseinss13ap",    "valorinss13ap"};

Currency Zero0(Currency v) { return v < Currency() ? Currency() : v; }

//! A court order on the company: its code, or 0 when the company column holds no code.
int CodigoLiminarEmpresa(TEmpCalc *prEmp) {
    if (!prEmp || prEmp->Eof() || prEmp->FindField("BDLIMINARAVPREVEMP") < 0)
        return 0;
    const std::string t = Trim(prEmp->FN("BDLIMINARAVPREVEMP").AsString());
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) ? std::stoi(t)
                                                                                                         : 0;
}

} // namespace

// --- the computation --------------------------------------------------------------------------------------------

bool TIntCalc::IncidenciaValida(const TVerbaCalc &prVerba, int prIncidencia, const char *prTributo) {
    if (prIncidencia >= 0 && prIncidencia <= 3)
        return true;
    // A code outside the register's values would move the amount to no base at all: the clerk is told
    // once per item and tax, and the item stays out of that base.
    const std::string chave = std::string(prTributo) + ":" + std::to_string(prVerba.wVerba);
    if (std::find(FIncidenciasReportadas.begin(), FIncidenciasReportadas.end(), chave) != FIncidenciasReportadas.end())
        return false;
    FIncidenciasReportadas.push_back(chave);
    if (TInconsistencias_JOV *lista = Inconsistencias())
        lista->Add_Erro("Incidência de " + std::string(prTributo) + " inválida (" + std::to_string(prIncidencia) +
                            ") na verba " + std::to_string(prVerba.wVerba) + "-" + prVerba.GetDescVer() +
                            "; a verba não entra na base.",
                        TCategoriaInconsistencia{"Empresa: " + std::to_string(GetCODEMP()),
                                                 "Colaborador: " + std::to_string(GetCODCOL())});
    return false;
}

TDAOFactory *TIntCalc::OutrosVinculos() {
    if (!FColCon || FColCon->Eof())
        return nullptr;
    const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
    const std::string chave = emp + "/" + col + "/" + std::to_string(FReferencia);
    std::shared_ptr<TDAOFactory> &mv = FColCon->FDAOConCon_MVinc;
    if (mv && FColCon->FChaveConCon_MVinc == chave)
        return mv.get();
    if (!mv) // one set for the run, read again for each employee
        mv = std::make_shared<TDAOFactory>(nullptr, "", "tbOutrosVinculos", "QRHF_EMP_TCOLCON_MVINC");
    static const char *const colunas = "BDCODEMP, BDCODCOL, BDTIPOCALC, BDCNPJRESP, BDCATEGORIAESOCIAL, BDBASEINSS, "
                                       "BDVALORINSS, BDINDICADORMV, BDCALCMVNOVO";
    if (FColCon->LeuSelecao()) { // read with the selection
        const TQueryResult &todas = FColCon->LeituraDaSelecao("QRHF_EMP_TCOLCON_MVINC", colunas, "BDREFMV = ?",
                                                              {Variant(FReferencia)}, "BDTIPOCALC, BDCNPJRESP");
        mv->CarregaLinhas(todas.columns,
                                          TCalculo::LinhasDoColaborador(todas, GetCODEMP(), GetCODCOL()));
    } else
        mv->CommandText(std::string("select ") + colunas +
                                            " from QRHF_EMP_TCOLCON_MVINC where BDCODEMP = ? and BDCODCOL = ? "
                                            "and BDREFMV = ? order by BDCODEMP, BDCODCOL, BDTIPOCALC, BDCNPJRESP",
                                        {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(FReferencia)});
    FColCon->FChaveConCon_MVinc = chave;
    return mv.get();
}

Currency TIntCalc::GetBaseInssNMultVinc() {
    if (FColCon)
        if (const std::optional<Currency> v = FColCon->GetBaseInssNMultVinc())
            return *v;
    return SomaOutrosVinculos(0, "BDBASEINSS");
}

Currency TIntCalc::GetValorInssNMultVinc() {
    if (FColCon)
        if (const std::optional<Currency> v = FColCon->GetValorInssNMultVinc())
            return *v;
    return SomaOutrosVinculos(0, "BDVALORINSS");
}

Currency TIntCalc::SomaOutrosVinculos(int prTipoCalc, const char *prColuna) {
    Currency total;
    if (TDAOFactory *mv = OutrosVinculos())
        for (mv->First(); !mv->Eof(); mv->Next())
            if (mv->FN("BDTIPOCALC").AsInteger() == prTipoCalc)
                total += mv->FN(prColuna).AsCurrency();
    return total;
}

int TIntCalc::GetIndicadorMV() {
    TDAOFactory *mv = OutrosVinculos();
    if (!mv)
        return 0;
    mv->First();
    return mv->Eof() ? 0 : mv->FN("BDINDICADORMV").AsInteger();
}

//! The kind of contribution of the person: the top bracket's rate for a contributor, a self-employed
//! worker or an employee of SEFIP category 5 in a class of group 2; a fixed rate among these for the
//! SEFIP categories 24 and 25 and for the categories 13 to 15 of a company of FPAS 639 or of tax
//! classification 4, and for the directors (class 3) of a company of SEFIP category 1; the eSocial
//! category 102 takes the brackets with a fixed rate.
void TIntCalc::LeEnquadramentoInss(TEnquadramentoInss &e, int prEmp, int prRef) {
    if (e.emp == prEmp && e.ref == prRef)
        return;
    const auto empresa =
        ConexaoAtual()
            ->Query("select (select E.BDCODFPAS from TEMPRESAS E where E.BDCODEMP = ?), "
                    "(select first 1 T.BDCODCLATRI from QRHF_BASE_TEMPESOCIAL T where T.BDCODEMP = ? and "
                    "T.BDREFEMP <= ? order by T.BDREFEMP desc), "
                    "(select first 1 S.BDCATSEFIPEMP from VW_QRHF_BASE_TEMPSEFIP S where S.BDCODEMP = ?) "
                    "from RDB$DATABASE",
                    {Variant(prEmp), Variant(prEmp), Variant(prRef), Variant(prEmp)})
            .rows.at(0);
    e.fpas = empresa.at(0).AsInteger();
    e.clatri = empresa.at(1).AsInteger();
    e.catSefipEmp = empresa.at(2).AsInteger();
    e.emp = prEmp;
    e.ref = prRef;
}

TTypeCalcINSS TIntCalc::TipoInssContribuinte(int categoria, int classe, const TEnquadramentoInss &e) {
    const bool fixo = categoria == 24 || categoria == 25 ||
                      ((e.fpas == 639 || e.clatri == 4) && categoria >= 13 && categoria <= 15) ||
                      (e.catSefipEmp == 1 && classe == 3);
    return fixo ? TTypeCalcINSS::tciPercFixo : TTypeCalcINSS::tciUltimaFaixa;
}

Currency TIntCalc::AliquotaInssContribuinte(TTypeCalcINSS prTipo) {
    return Currency::FromUnits(prTipo == TTypeCalcINSS::tciPercFixo ? 20 : 11);
}

//! The kind of contribution of the person: the top bracket's rate for a contributor, a self-employed
//! worker or an employee of SEFIP category 5 in a class of group 2; a fixed rate among these for the
//! SEFIP categories 24 and 25 and for the categories 13 to 15 of a company of FPAS 639 or of tax
//! classification 4, and for the directors (class 3) of a company of SEFIP category 1; the eSocial
//! category 102 takes the brackets with a fixed rate. A self-employed worker's row carries his own
//! category and class group (his code is a third party's, not an employee's).
TTypeCalcINSS TIntCalc::TipoCalculoInss(bool prAutonomo) {
    TCalculo &calc = *FColCon;
    const int emp = calc.GetCODEMP(), col = calc.GetCODCOL();
    if (prAutonomo) {
        LeEnquadramentoInss(FEnquadramentoInss, emp, FReferencia);
        return TipoInssContribuinte(calc.FN("BDCATEGORIACOL").AsInteger(), calc.FN("BDGRUPOCLA").AsInteger(),
                                    FEnquadramentoInss);
    }
    const int classe = calc.GetClasse();
    TEnquadramentoInss &e = FEnquadramentoInss;
    // One value of a select over RDB$DATABASE (0 for null).
    const auto valor = [](const std::string &prSql, const std::vector<Variant> &prParams) {
        return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
    };
    auto lido = e.grupoDaClasse.find(classe);
    if (lido == e.grupoDaClasse.end())
        lido = e.grupoDaClasse
                   .emplace(classe, valor("select (select C.BDGRUPOCLA from QRH_BASE_TCLASSE C where C.BDCODCLA = ?) "
                                          "from RDB$DATABASE",
                                          {Variant(classe)}))
                   .first;
    const int grupo = lido->second;
    TTypeCalcINSS tipo = TTypeCalcINSS::tciNormal;
    // Only a contributor or a class of group 2 needs the employee's SEFIP category (kept by month with the
    // eSocial one) and the company's framing.
    if (calc.GetContribuinte() || grupo == 2) {
        const int categoria = valor("select (select first 1 F.BDCATEGORIACOL from QRHF_EMP_TCOLCON_FGTSGPS F where "
                                    "F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFCOL <= ? order by F.BDREFCOL desc) "
                                    "from RDB$DATABASE",
                                    {Variant(emp), Variant(col), Variant(FReferencia)});
        LeEnquadramentoInss(e, emp, FReferencia);
        if (calc.GetContribuinte() || (categoria == 5 && grupo == 2))
            tipo = TipoInssContribuinte(categoria, classe, e);
    }
    if (calc.GetCategoriaeSocial() == 102)
        tipo = TTypeCalcINSS::tciNormalFaixaPercFixo;
    return tipo;
}

Currency TIntCalc::ValorDoServicoInss() {
    Currency total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        const TVerbaCalc &v = *FVerbasCalc->GetItem(i);
        if (v.GetINSSVer() == 1 && v.GetTipoCodVer() == 0 && v.ClaVerNivel(4) == "0.001.0.0")
            total += v.GetSomaValor();
    }
    return total;
}

void TIntCalc::InssTerceiro(TArrayCurrency &r, Currency prTeto, TTypeCalcINSS prTipo) {
    TCalculo &calc = *FColCon;
    const Currency base = r[sBase];
    r[sBase] = r[sValor] = r[sAliq] = Currency();
    FBaseInssServico = Currency();
    if (calc.GetAcordoInssTerc() || base <= Currency())
        return;
    // A transporter's base is his share of the freight, the service's value; other items count whole.
    const Currency perc = calc.GetPercINSS();
    const Currency frete = ValorDoServicoInss();
    const Currency baseServico =
        perc > Currency() ? base - frete + Arredonda(frete * perc / Currency::FromUnits(100), 2) : base;
    FBaseInssServico = Zero0(baseServico);
    r[sBaseMV] = GetBaseInssNMultVinc();
    r[sValorMV] = GetValorInssNMultVinc();
    r[sBase] = std::min(FBaseInssServico, Zero0(prTeto - r[sBaseMV]));
    r[sAliq] = AliquotaInssContribuinte(prTipo);
    r[sValor] = Corta(r[sBase] * r[sAliq] / Currency::FromUnits(100), 2);
}

void TIntCalc::INSS(TArrayCurrency &prArrayCurr) {
    TArrayCurrency &r = prArrayCurr;
    r.assign(sTotalSlots, Currency());
    if (!FColCon || !FVerbasCalc || FColCon->Eof())
        return;
    const std::string kind = FColCon->ClassName();
    const bool autonomo = kind == "TCalculo_Autonomo";
    const bool complementar = FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;
    const bool agrupado = false; // no grouped complementary calculation serves this interpreter
    auto CortaArred = [&](Currency v) { return agrupado ? Arredonda(v, 2) : Corta(v, 2); };

    // Items with an INSS incidence that are still to be calculated.
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (v->GetINSSVer() != 0 && !v->wValorCalculado && !VerbaEstaSendoCalculada(v->wVerba))
            ValorDaVerba(v->wVerba);
    }

    const TTypeCalcINSS wTipoCalculoInss = TipoCalculoInss(autonomo);

    // Bases by incidence: earnings first, then deductions (signed values).
    bool wTemAvPrev = false, wTemAvPrev13 = false, wNaoTem13Normal = true, wTemDescINSS13Resc = false;
    for (int tipoCod : {0, 1})
        for (int i = 0; i < FVerbasCalc->Count(); ++i) {
            const TVerbaCalc &v = *FVerbasCalc->GetItem(i);
            if (v.GetTipoCodVer() != tipoCod)
                continue;
            const int inc = v.GetINSSVer();
            if (!IncidenciaValida(v, inc, "INSS") || inc == 0)
                continue;
            const bool aviso = v.ClaVerNivel(3) == "7.001.3", aviso13 = v.ClaVerNivel(2) == "7.060";
            wTemAvPrev = wTemAvPrev || aviso;
            wTemAvPrev13 = wTemAvPrev13 || aviso13;
            const Currency s = v.GetSomaValor();
            if (inc == 1) {
                r[sBase] += s;
                if (aviso)
                    r[sBaseAP] += s;
            } else if (inc == 2) {
                r[sBaseFe] += s;
            } else if (tipoCod == 0) {
                const bool negativoInt = s.IsZero() && v.wValorInt < Currency() && v.ClaVerNivel(2) == "0.601";
                if (aviso13)
                    r[sBase13AP] += s;
                else if (!s.IsZero() || negativoInt)
                    wNaoTem13Normal = false;
                r[sBase13] += negativoInt ? v.wValorInt : s;
            } else {
                if (aviso13)
                    r[sBase13AP] += s;
                r[sBase13] += s;
                const std::string c4 = v.ClaVerNivel(4);
                wTemDescINSS13Resc = wTemDescINSS13Resc || c4 == "7.061.0.2" || c4 == "7.061.2.0";
            }
        }

    // A self-employed worker's service: his own rate within the month's ceiling, his other links and earlier
    // services answered by the calculation; none of the employees' brackets, vacation or 13th salary.
    if (autonomo) {
        // A service pays no 13th salary and no vacation: an item included or launched with either incidence is
        // pay for the service, and the service's base is the sum of every item with an INSS incidence.
        r[sBase] += r[sBaseFe] + r[sBase13];
        r[sBaseFe] = r[sBase13] = r[sBase13AP] = Currency();
        TEmpCalc *emp = FColCon->GetDAOEmp();
        const int codInss = emp && !emp->Eof() ? emp->GetCodInss() : 1;
        std::unique_ptr<TInssFaixasMGR> proprias;
        TInssFaixasMGR *faixas = FColCon->FDAOInss.get();
        if (!faixas) {
            proprias.reset(TInssFaixasMGR::CreateMgr(nullptr, false));
            proprias->SelectCalcTab(codInss, FReferencia);
            faixas = proprias.get();
        }
        InssTerceiro(r, faixas->BaseTetoInss(codInss), wTipoCalculoInss);
        return;
    }

    // Vacation paid in the payroll: the vacation's share of the month carries its own INSS base and the
    // INSS it already withheld, which the month's figures leave out at the end, so that the table is
    // applied once to the month's whole base and the vacation's INSS is not withheld twice.
    if (FDAOFerRef) {
        auto getBaseInssClass = [&](const char *prClasse) { // the month's INSS base of the items of a class
            Currency base;
            for (const auto &v : *FVerbasCalc)
                if (v->GetINSSVer() == 1 && v->ClaVer(prClasse))
                    base += v->GetSomaValor();
            return base;
        };
        Currency baseItens; // the vacation items the payroll shows, as far as they joined the month's base
        for (const char *classe : {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.710"})
            baseItens += getBaseInssClass(classe);
        // The vacation calculation records the INSS of each vacation month with the month's row.
        Currency baseMeses, valorMeses, aliqMeses;
        bool temMeses = false;
        TDAOFactory *fer = FDAOFerRef;
        if (FTipoFolha != TTipoCalculoRH::tcalcAdiantaSalario && fer->FindField("BDBASEINSSRFE") >= 0) {
            const int emp = GetCODEMP(), col = GetCODCOL();
            for (fer->First(); !fer->Eof(); fer->Next()) {
                if (fer->FN("BDCODEMP").AsInteger() != emp || fer->FN("BDCODCOL").AsInteger() != col ||
                    fer->FN("BDREFFE").AsInteger() != FReferencia)
                    continue;
                temMeses = true;
                baseMeses += fer->FN("BDBASEINSSRFE").AsCurrency();
                valorMeses += fer->FN("BDVALORINSSRFE").AsCurrency();
                aliqMeses = std::max(aliqMeses, fer->FN("BDALIQINSSRFE").AsCurrency());
            }
        }
        if (temMeses) {
            // The recorded share stands for the vacation in the month's base, whether or not the items
            // that show it carry the month's incidence; the item of INSS on vacation shows the recorded
            // INSS and is not counted again. A complementary payroll finds the vacation's base among the
            // earlier payrolls' figures (M8) and adds only what its own vacation items changed.
            if (!complementar)
                r[sBase] += baseMeses - baseItens;
            r[sBaseFerFol] = baseMeses;
            r[sValorFerFol] = valorMeses;
            r[sAliqFerFol] = aliqMeses;
        } else {
            r[sBaseFerFol] = baseItens;
            r[sValorFerFol] = SOVerbasClasse({"9.010.0.2"}, false);
        }
    }

    // A contributor on a situation of integral INSS: the GPS-base items without INSS incidence join the
    // month's base.
    const bool wNaoDescontaINSS = FColCon->GetClasse() == 2 && SituacaoINSSIntegral(r[sBase]);

    // The competence's payrolls paid apart (the monthly payroll and its one-off payrolls) share the
    // brackets and the ceiling with this one: the INSS of the sum less what they withheld. Only a
    // calculation with a base of its own withholds anything.
    if (r[sBase] > Currency())
        FColCon->InssOutrasFolhasDoMes(r[sBaseTransf], r[sValorTransf]);

    // Other employments of the month, proportioned by the service taker.
    r[sBaseMV] = CalcProporcTomador(GetBaseInssNMultVinc());
    r[sBaseMV13] = CalcProporcTomador(GetBaseInss13MultVinc());
    r[sValorMV] = CalcProporcTomador(GetValorInssNMultVinc());
    r[sValorMV13] = CalcProporcTomador(GetValorInss13MultVinc());
    // Figures of earlier payrolls of the same competence (the complementary and intermittent kinds): a
    // convocation of an intermittent worker is taxed with the convocations of the month paid before it.
    const int convocacao = ConvocacaoDoCalculo(*FColCon);
    const bool intermitente = convocacao > 0 && FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal && FColCon->FDAOFolhaInt;
    TArrayCurrency wInssMesAnt;
    if (intermitente)
        wInssMesAnt = InssConvocacoesAnteriores(*FColCon->FDAOFolhaInt, GetCODEMP(), GetCODCOL(), convocacao,
                                                FReferencia, FColCon->GetDataPagamento());
    else
        FColCon->InssMesAnt(wInssMesAnt, -1);
    wInssMesAnt.resize(10);
    const TArrayCurrency &M = wInssMesAnt; // Mk: the earlier-payment slot k
    const bool mesmoMes = complementar || intermitente; // the earlier payments stand in the other-employment slots
    FB13Integral = r[sBase13];

    TInssFaixasMGR *faixas = FColCon->FDAOInss.get();
    if (!faixas)
        return;
    TEmpCalc *emp = FColCon->GetDAOEmp();
    const int codInss = emp && !emp->Eof() ? emp->GetCodInss() : 1;
    const int indicador = GetIndicadorMV();
    TDAOFactory *mv = OutrosVinculos();
    auto Parametros = [&](int prTipoCalc) {
        TParamInss p;
        p.prIndicadorMV = indicador;
        p.prDAOBaseMV = mv;
        p.prEmp = GetCODEMP();
        p.prCol = GetCODCOL();
        p.prTipoCalc = prTipoCalc;
        p.prPorTomador = agrupado;
        p.prValorProporc = FValorProporc;
        p.prTotalProporc = FTotalProporc;
        p.prTipoCalculoInss = wTipoCalculoInss;
        p.prCodInss = codInss;
        p.prRefCalc = FReferencia;
        return p;
    };

    // The month.
    TParamInss pm = Parametros(0);
    pm.prMultiplosContratos = FColCon->FMultiplosContratos.get();
    pm.prBase = r[sBase];
    pm.prBaseMV = mesmoMes ? M[0] + M[8] : r[sBaseMV] + M[0] + M[8];
    pm.prValMV = mesmoMes ? M[1] + M[9] : r[sValorMV] + M[1] + M[9];
    pm.prCalculo = autonomo;
    pm.prComplementar = complementar;
    pm.prCalculoIntermitente = intermitente;
    pm.prTransfInssBase = r[sBaseTransf];
    pm.prTransfInssValor = r[sValorTransf];
    TResultInss wResInss = faixas->ValorInss(pm);
    FBINSSNMVNovo = wResInss.BaseINSSMV;

    // The month without the indemnified notice period.
    if (r[sBaseAP] > Currency()) {
        TParamInss pa = Parametros(0);
        pa.prBase = r[sBase] - r[sBaseAP];
        pa.prBaseMV = r[sBaseMV] + M[4];
        pa.prValMV = CalcProporcTomador(GetValorInssNMultVinc()) + M[5];
        const TResultInss wResInssAP = faixas->ValorInss(pa);
        r[sBaseAP] = wResInssAP.BaseINSS - r[sBaseFerFol];
        r[sValorAP] = CortaArred(wResInssAP.ValINSS) + M[9] - r[sValorFerFol];
        r[sAliqAP] = wResInssAP.AliqINSS;
    } else {
        r[sBaseAP] = wResInss.BaseINSS - r[sBaseFerFol];
        r[sValorAP] = CortaArred(wResInss.ValINSS) + M[9] - r[sValorFerFol];
        r[sAliqAP] = wResInss.AliqINSS;
    }
    if (r[sBaseAP] + r[sBaseFerFol] < Currency())
        r[sBaseAP] = Currency();
    if (r[sValorAP] + r[sValorFerFol] < Currency() && !complementar)
        r[sValorAP] = Currency();

    if (complementar && !r[sBaseFerFol].IsZero() && !M[8].IsZero()) {
        r[sBase] = wResInss.BaseINSS;
        r[sValor] = CortaArred(wResInss.ValINSS);
    } else {
        r[sBase] = wResInss.BaseINSS - r[sBaseFerFol];
        r[sValor] = CortaArred(wResInss.ValINSS) + M[9] - r[sValorFerFol];
    }
    r[sAliq] = wResInss.AliqINSS;

    // A court order on the indemnified notice period takes the month without it.
    const int liminar = FColCon->GetLiminarAvisoPrevioInd(), liminarEmp = CodigoLiminarEmpresa(emp);
    if (r[sBaseAP] > Currency() || wTemAvPrev) {
        const bool vale = liminar == 2 || liminar == 4 || liminar == 7 ||
                          (liminar == 1 && (liminarEmp == 1 || liminarEmp == 3 || liminarEmp == 6));
        if (vale) {
            r[sBase] = r[sBaseAP];
            r[sValor] = r[sValorAP];
            r[sAliq] = r[sAliqAP];
        }
    }

    // The 13th salary already paid in the year, at termination: the employee's own records of the
    // year (the reader holds the whole selection's).
    FBINSS13Pago = FVINSS13Pago = Currency();
    TDAOFactory *d13 = FColCon->FDAO13Salario;
    if (d13 && (ResMes() || FColCon->GetProjecaoAvisoNoMes()) && FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal &&
        d13->FindField("BDVALORINSS13") >= 0 && d13->FindField("BDBASEINSS13") >= 0 && d13->FindField("BDANO13") >= 0) {
        const int emp13 = GetCODEMP(), col13 = GetCODCOL();
        const int linha = d13->GetRecNo();
        for (d13->First(); !d13->Eof(); d13->Next()) {
            if (d13->FN("BDCODEMP").AsInteger() != emp13 || d13->FN("BDCODCOL").AsInteger() != col13 ||
                d13->FN("BDANO13").AsInteger() != FAnoCalc)
                continue;
            FVINSS13Pago += d13->FN("BDVALORINSS13").AsCurrency();
            FBINSS13Pago = d13->FN("BDBASEINSS13").AsCurrency();
        }
        if (linha > 0)
            d13->SetRecNo(linha);
        FBINSS13Pago = CalcProporcTomador(FBINSS13Pago);
        FVINSS13Pago = CalcProporcTomador(FVINSS13Pago);
    }

    // The 13th salary.
    TParamInss p13 = Parametros(1);
    p13.prBase = r[sBase13] + (wTemDescINSS13Resc ? FBINSS13Pago : Currency());
    p13.prBaseMV = M[2];
    p13.prValMV = M[3] + (wTemDescINSS13Resc ? FVINSS13Pago : Currency());
    p13.prCalculo = autonomo;
    p13.prComplementar = complementar;
    p13.prCalculoIntermitente = intermitente;
    wResInss = faixas->ValorInss(p13);
    FBINSS13MVNovo = wResInss.BaseINSSMV;

    // The 13th on the notice period.
    if (r[sBase13AP] > Currency() && wNaoTem13Normal) {
        r[sBase13AP] = CortaArred(wResInss.BaseINSS);
        r[sValor13AP] = wResInss.ValINSS;
        r[sAliq13AP] = wResInss.AliqINSS;
        FVINSS13Pago = Currency();
    } else if (r[sBase13AP] > Currency()) {
        TParamInss pa = Parametros(1);
        pa.prBase = r[sBase13] + (wTemDescINSS13Resc ? FBINSS13Pago : Currency());
        pa.prBaseMV = r[sBaseMV13] + M[2];
        pa.prValMV =
            CalcProporcTomador(GetValorInss13MultVinc()) + M[3] + (wTemDescINSS13Resc ? FVINSS13Pago : Currency());
        const TResultInss wResInssAP = faixas->ValorInss(pa);
        r[sBase13AP] = CortaArred(wResInssAP.BaseINSS);
        r[sValor13AP] = CortaArred(wResInssAP.ValINSS - FVINSS13Pago);
        r[sAliq13AP] = wResInssAP.AliqINSS;
    } else {
        r[sBase13AP] = CortaArred(wResInss.BaseINSS);
        r[sValor13AP] = wResInss.ValINSS;
        r[sAliq13AP] = wResInss.AliqINSS;
    }
    if (r[sBase13AP] < Currency())
        r[sBase13AP] = Currency();
    if (r[sValor13AP] < Currency() && !complementar && !wTemAvPrev13) {
        r[sValor13AP] = Currency();
        wResInss.ValINSS = Currency();
    }
    r[sBase13] = Zero0(CortaArred(wResInss.BaseINSS));
    const Currency dif13 = wResInss.ValINSS - FVINSS13Pago;
    r[sValor13] = dif13 < Currency() && !complementar && !wTemAvPrev13 ? Currency() : CortaArred(dif13);
    r[sAliq13] = wResInss.AliqINSS;
    if (r[sBase13AP] > Currency() || wTemAvPrev13) {
        const bool vale = liminar == 5 || liminar == 7 || (liminar == 1 && (liminarEmp == 4 || liminarEmp == 6));
        if (vale) {
            r[sBase13] = r[sBase13AP];
            r[sValor13] = r[sValor13AP];
            r[sAliq13] = r[sAliq13AP];
        }
    }

    // Vacation: its own lookup; only a vacation calculation counts the other employments.
    TParamInss pf = Parametros(0);
    const bool calcFerias = kind == "TCalculo_Ferias";
    pf.prIndicadorMV = calcFerias ? indicador : 0;
    pf.prDAOBaseMV = calcFerias ? mv : nullptr;
    pf.prBaseMV = calcFerias ? GetBaseInssNMultVinc() : Currency();
    pf.prValMV = calcFerias ? GetValorInssNMultVinc() : Currency();
    pf.prBase = r[sBaseFe];
    wResInss = faixas->ValorInss(pf);
    r[sBaseFe] = wResInss.BaseINSS;
    r[sValorFe] = CortaArred(wResInss.ValINSS);
    r[sAliqFe] = wResInss.AliqINSS;

    FBINSSNMVNovo = Zero0(FBINSSNMVNovo - r[sBaseFerFol]);

    // Final clamps.
    if (r[sBase] + r[sBaseFerFol] < Currency())
        r[sBase] = r[sBaseFerFol] = Currency();
    r[sBase13] = Zero0(r[sBase13]);
    r[sBaseFe] = Zero0(r[sBaseFe]);
    if (r[sValor] + r[sValorFerFol] < Currency() && !complementar)
        r[sValor] = Currency();
    if (wNaoDescontaINSS)
        for (int slot : {sValor, sValor13, sValorFe, sValorAP, sValor13AP})
            r[size_t(slot)] = Currency();
}

void TIntCalc::pCalcINSS() {
    TArrayCurrency r;
    INSS(r);
    for (int i = 0; i < 20; ++i) {
        FListaForm.Substitui(FReferencia, NomesInss[i], Variant(r[size_t(i)]));
    }
}

Currency TIntCalc::ValorNoCache(const std::string &prNome) {
    int indice = 0;
    if (!FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return Currency();
    const TFormulaCalc &e = FListaForm.GetFormulaCalc(indice);
    const Variant v = e.Value();
    return v.IsNull() ? e.ValorCurrency : v.AsCurrency();
}

void TIntCalc::FixaValorNoCache(int prRef, const std::string &prNome, Currency prValor) {
    FListaForm.Substitui(prRef, prNome, Variant(prValor));
}

Currency TIntCalc::fValorInssFormula(const std::string &prFormula) {
    int indice = 0;
    if (!FListaForm.FormulaCalculada(FReferencia, prFormula, indice))
        pCalcINSS();
    return ValorNoCache(prFormula);
}

// --- getters ----------------------------------------------------------------------------------------------------

bool TIntCalc::ResultadoVerbaPapel(int prVerba, const std::string &prNome, Currency &prValor) const {
    const TVerbaCalc *v = prVerba > 0 && FVerbasCalc ? FVerbasCalc->GetVerba(prVerba) : nullptr;
    if (!v)
        return false;
    const std::string nome = LowerCase(prNome);
    if (LowerCase(v->GetFormRefAuxVer()).find(nome) != std::string::npos)
        prValor = v->wRefAux;
    else if (LowerCase(v->GetFormRefVer()).find(nome) != std::string::npos)
        prValor = v->wRef;
    else if (LowerCase(v->GetFormValVer()).find(nome) != std::string::npos)
        prValor = v->wValor;
    else
        prValor = Currency();
    return true;
}

Currency TIntCalc::SomaValorClasse(const std::string &prClasse) const {
    Currency total;
    if (FVerbasCalc)
        for (const auto &v : *FVerbasCalc)
            if (v->ClaVer(prClasse))
                total += v->wValor;
    return total;
}

namespace {

//! The role item's result for the name; without the item, the computed INSS when allowed (else 0).
Currency PorPapel(TIntCalc &p, int prVerba, const char *prNome, bool prSempreCalculado) {
    Currency v;
    if (p.ResultadoVerbaPapel(prVerba, prNome, v))
        return v;
    return prSempreCalculado || p.FPodeCalcularINSSSeNaoEncontrarVerba ? p.fValorInssFormula(prNome) : Currency();
}

int Papel(TIntCalc &p, int (TCalculo::*prGetter)()) { return p.FColCon ? (p.FColCon->*prGetter)() : 0; }

} // namespace

Currency TIntCalc::GetValINSS() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssNormal), "valorinssn", false);
}
Currency TIntCalc::GetValINSS13() {
    const Currency complemento = SomaValorClasse("9.010.0.6");
    return !complemento.IsZero() ? complemento
                                 : PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInss13), "valorinss13", false);
}
Currency TIntCalc::GetValINSSFe() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssFerias), "valorinssfe", false);
}
Currency TIntCalc::GetValINSSFeFol() {
    Currency v;
    if (ResultadoVerbaPapel(Papel(*this, &TCalculo::GetVerbaInssFeriasFolha), "valinssferfol", v) && !v.IsZero())
        return v;
    return fValorInssFormula("valinssferfol");
}
Currency TIntCalc::GetValINSSOutrasEntidades() {
    Currency total;
    for (int codigo : {Papel(*this, &TCalculo::GetVerbaOutrasEntidade), Papel(*this, &TCalculo::GetVerbaSest),
                       Papel(*this, &TCalculo::GetVerbaSenat)})
        if (const TVerbaCalc *v = codigo > 0 && FVerbasCalc ? FVerbasCalc->GetVerba(codigo) : nullptr)
            total += v->wValor;
    return total;
}
Currency TIntCalc::GetAliqINSS() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssNormal), "aliqinssn", true);
}
Currency TIntCalc::GetAliqINSS13() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInss13), "aliqinss13", true);
}
Currency TIntCalc::GetAliqINSSFe() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssFerias), "aliqinssfe", true);
}
Currency TIntCalc::GetAliqINSSFeFol() { return fValorInssFormula("aliqinssferfol"); }
Currency TIntCalc::GetBaseINSS() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssNormal), "baseinss", false);
}
Currency TIntCalc::GetBaseINSS13() {
    Currency complemento;
    if (FVerbasCalc)
        for (const auto &v : *FVerbasCalc)
            if (v->ClaVer("9.010.0.6"))
                complemento += v->wRefAux;
    if (!complemento.IsZero())
        return complemento;
    // The base is always the calculated one: a 13th-salary INSS item that shows only the rate and the
    // contribution (the intermittent convocation's) does not make it 0.
    Currency base;
    if (ResultadoVerbaPapel(Papel(*this, &TCalculo::GetVerbaInss13), "baseinss13", base) && !base.IsZero())
        return base;
    return fValorInssFormula("baseinss13");
}
Currency TIntCalc::GetBaseINSSFe() {
    return PorPapel(*this, Papel(*this, &TCalculo::GetVerbaInssFerias), "baseinssfe", false);
}
Currency TIntCalc::GetBaseINSSFeFol() {
    const TVerbaCalc *item =
        FVerbasCalc ? FVerbasCalc->GetVerba(Papel(*this, &TCalculo::GetVerbaInssFeriasFolha)) : nullptr;
    Currency v;
    if (item && (item->wIgFormRefAux || item->wIgFormRef) && ResultadoVerbaPapel(item->wVerba, "baseinssferfol", v) &&
        !v.IsZero())
        return v;
    return fValorInssFormula("baseinssferfol");
}

namespace {
TInssFaixasMGR *Faixas(TIntCalc &p, int &prCodInss) {
    TInssFaixasMGR *f = p.FColCon ? p.FColCon->FDAOInss.get() : nullptr;
    TEmpCalc *emp = p.FColCon ? p.FColCon->GetDAOEmp() : nullptr;
    prCodInss = emp && !emp->Eof() ? emp->GetCodInss() : 1;
    return f;
}
} // namespace

Currency TIntCalc::TetoInss() {
    int cod = 1;
    TInssFaixasMGR *f = Faixas(*this, cod);
    return f ? f->TetoInss(cod) : Currency();
}
Currency TIntCalc::GetBaseTetoINSS() {
    int cod = 1;
    TInssFaixasMGR *f = Faixas(*this, cod);
    return f ? f->BaseTetoInss(cod) : Currency();
}
Currency TIntCalc::GetValorTetoINSS() {
    int cod = 1;
    TInssFaixasMGR *f = Faixas(*this, cod);
    return f ? f->ValorTetoInss(cod) : Currency();
}
Currency TIntCalc::GetValorINSSPropFer(Currency prBase) {
    int cod = 1;
    TInssFaixasMGR *f = Faixas(*this, cod);
    return f ? f->ValorINSSPropFer(cod, prBase) : Currency();
}

namespace {
//! A column of the self-employed calculation's row, cached under its name; 0 in the other kinds.
Currency PercentualAutonomo(TIntCalc &p, const char *prNome, const char *prColuna) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return p.FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    Currency v;
    if (p.FColCon && p.FColCon->ClassName() == "TCalculo_Autonomo" && p.FColCon->FindField(prColuna) >= 0)
        v = p.FColCon->FN(prColuna).AsCurrency();
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v));
    return v;
}
} // namespace

Currency TIntCalc::GetPercISS() { return PercentualAutonomo(*this, "perciss", "BDPERCISS"); }
Currency TIntCalc::GetPercINSSAut() { return PercentualAutonomo(*this, "percinssaut", "BDPERTRANSPINSSTER"); }

// --- names -------------------------------------------------------------------------------------------------------

namespace {

using enum TCacheNome;

Variant Inss(TIntCalc &p, const char *prNome) { return Variant(p.fValorInssFormula(prNome)); }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "INSS",
    {
        {"baseinss", [](TIntCalc &p, TArgs &) { return Inss(p, "baseinss"); }},
        {"baseinss13", [](TIntCalc &p, TArgs &) { return Inss(p, "baseinss13"); }},
        {"baseinssfe", [](TIntCalc &p, TArgs &) { return Inss(p, "baseinssfe"); }},
        {"baseinssferfol", [](TIntCalc &p, TArgs &) { return Inss(p, "baseinssferfol"); }},
        {"valorinssn", [](TIntCalc &p, TArgs &) { return Inss(p, "valorinssn"); }},
        {"valorinss13", [](TIntCalc &p, TArgs &) { return Inss(p, "valorinss13"); }},
        {"valorinssfe", [](TIntCalc &p, TArgs &) { return Inss(p, "valorinssfe"); }},
        {"valinssferfol", [](TIntCalc &p, TArgs &) { return Inss(p, "valinssferfol"); }},
        {"aliqinssn", [](TIntCalc &p, TArgs &) { return Inss(p, "aliqinssn"); }},
        {"aliqinss13", [](TIntCalc &p, TArgs &) { return Inss(p, "aliqinss13"); }},
        {"aliqinssfe", [](TIntCalc &p, TArgs &) { return Inss(p, "aliqinssfe"); }},
        {"aliqinssferfol", [](TIntCalc &p, TArgs &) { return Inss(p, "aliqinssferfol"); }},
        {"tetoinss", [](TIntCalc &p, TArgs &) { return Variant(p.TetoInss()); }, cnCalculado, VarType::Money},
        {"basetetoinss", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseTetoINSS()); }, cnCalculado,
         VarType::Money},
        {"baseinssmv", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseInssNMultVinc()); }, cnCalculado,
         VarType::Money},
        {"baseinss13mv", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseInss13MultVinc()); }, cnCalculado,
         VarType::Money},
        {"percinssaut", [](TIntCalc &p, TArgs &) { return Variant(p.GetPercINSSAut()); }},
        {"perciss", [](TIntCalc &p, TArgs &) { return Variant(p.GetPercISS()); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"baseinss", tnMoeda, 0, 0, "", "base do INSS do mês"},
    {"baseinss13", tnMoeda, 0, 0, "", "base do INSS do 13º salário"},
    {"baseinssfe", tnMoeda, 0, 0, "", "base do INSS das férias"},
    {"baseinssferfol", tnMoeda, 0, 0, "", "base do INSS das férias pagas na folha"},
    {"valorinssn", tnMoeda, 0, 0, "", "INSS descontado no mês"},
    {"valorinss13", tnMoeda, 0, 0, "", "INSS descontado no 13º salário"},
    {"valorinssfe", tnMoeda, 0, 0, "", "INSS descontado nas férias"},
    {"valinssferfol", tnMoeda, 0, 0, "", "INSS das férias pagas na folha"},
    {"aliqinssn", tnTaxa, 0, 0, "", "alíquota do INSS do mês"},
    {"aliqinss13", tnTaxa, 0, 0, "", "alíquota do INSS do 13º salário"},
    {"aliqinssfe", tnTaxa, 0, 0, "", "alíquota do INSS das férias"},
    {"aliqinssferfol", tnTaxa, 0, 0, "", "alíquota do INSS das férias pagas na folha"},
    {"tetoinss", tnMoeda, 0, 0, "", "teto do INSS"},
    {"basetetoinss", tnMoeda, 0, 0, "", "base do teto do INSS"},
    {"baseinssmv", tnMoeda, 0, 0, "", "base do INSS do mês paga pelos outros vínculos do colaborador"},
    {"baseinss13mv", tnMoeda, 0, 0, "", "base do INSS do 13º salário paga pelos outros vínculos"},
    {"percinssaut", tnTaxa, 0, 0, "", "percentual do INSS do serviço de transportador autônomo"},
    {"perciss", tnTaxa, 0, 0, "", "percentual do ISS do serviço autônomo (0 nos outros cálculos)"},
});

} // namespace

} // namespace folha
