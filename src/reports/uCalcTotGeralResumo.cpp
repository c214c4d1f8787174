#include "reports/uCalcTotGeralResumo.h"

#include "platform/Rounding.h"

namespace folha {

namespace uCalcTotGeralResumo {

std::string Chave(std::initializer_list<std::string> partes) {
    std::string k;
    for (const std::string &p : partes)
        k += (k.empty() ? "" : ".") + p;
    return k;
}
std::string S(int v) { return std::to_string(v); }
//! The payment date as YYYYMMDD text, empty for none.
std::string Data(TDateTime d) { return d.IsNull() ? "" : S(d.YYYYMMDD()); }

std::string ChaveColEmpresa(const TTotalDados &d) {
    return Chave({S(d.wEmpresa), S(d.wFilial), S(d.wTipoCol), S(d.wColaborador)});
}
std::string ChaveCalcEmpresa(const TTotalDados &d) {
    return Chave({S(d.wEmpresa), S(d.wFilial), S(d.wTipoCol), S(d.wColaborador), S(d.wCodContTI),
                  Data(d.wDataPagamento), S(d.wCompetencia)});
}
std::string ChaveCalcTomador(const TTotalDados &d) {
    return Chave({S(d.wEmpresa), S(d.wFilial), S(d.wTipoCol), S(d.wColaborador), S(d.wCodContTI)});
}
std::string ChaveCalcCentro(const TTotalDados &d) {
    return Chave({S(d.wTipoCol), S(d.wColaborador), S(d.wCodContTI), d.wCodServico, S(d.wCompetencia)});
}
std::string ChaveColCentro(const TTotalDados &d) {
    return Chave({S(d.wTipoCol), S(d.wEmpresa), S(d.wFilial), S(d.wColaborador)});
}

//! The net of a row goes to terminations, transfers or the ordinary net by its flags.
void SomaLiquido(TTotalDados &t, const TTotalDados &d) {
    const Currency liquido = d.wProventos - d.wDescontos;
    (d.wRescisao ? t.wLiquidoRes : d.wTransferencia ? t.wLiquidoTrans : t.wLiquido) += liquido;
}

//! The PIS value of a total is its base at the company's rate, cut to cents.
void RecalculaPis(TTotalDados &t) {
    if (t.wBasePIS != Currency() && t.wPercPis != Currency())
        t.wValorPis = CortaJOV(t.wPercPis / 100 * t.wBasePIS, 2);
}

void SomaContagens(TTotalDados &r, const TTotalDados &d) {
    r.wAtivos += d.wAtivos;
    r.wAdmitidos += d.wAdmitidos;
    r.wDemitidos += d.wDemitidos;
    r.wTransferidos += d.wTransferidos;
    r.wSitMaternidade += d.wSitMaternidade;
    r.wSitAcTrab += d.wSitAcTrab;
    r.wSitDoenca += d.wSitDoenca;
    r.wSitMilitar += d.wSitMilitar;
    r.wSitOutras += d.wSitOutras;
}

//! The 17 bases and values from wBaseINSS to wValorGRRF2.
void SomaBases(TTotalDados &r, const TTotalDados &d) {
    r.wBaseINSS += d.wBaseINSS;
    r.wBaseINSS13 += d.wBaseINSS13;
    r.wBaseInss13Ind += d.wBaseInss13Ind;
    r.wBaseIRRF += d.wBaseIRRF;
    r.wValorIRRF += d.wValorIRRF;
    r.wValorIRAd += d.wValorIRAd;
    r.wValorIRFer += d.wValorIRFer;
    r.wBasePIS += d.wBasePIS;
    r.wValorPis += d.wValorPis;
    r.wBaseGFIP += d.wBaseGFIP;
    r.wValorGFIP += d.wValorGFIP;
    r.wBaseGFIP2 += d.wBaseGFIP2;
    r.wValorGFIP2 += d.wValorGFIP2;
    r.wBaseGRRF += d.wBaseGRRF;
    r.wValorGRRF += d.wValorGRRF;
    r.wBaseGRRF2 += d.wBaseGRRF2;
    r.wValorGRRF2 += d.wValorGRRF2;
}

void SomaGuia8e2(TTotalDados &r, const TTotalDados &d) {
    r.wBaseGRRF8MesAnt += d.wBaseGRRF8MesAnt;
    r.wValorGRRF8MesAnt += d.wValorGRRF8MesAnt;
    r.wBaseGRRF8Saldo += d.wBaseGRRF8Saldo;
    r.wValorFGTSIndMes += d.wValorFGTSIndMes;
    r.wValorGRRF810 += d.wValorGRRF810;
    r.wValorGRRF840 += d.wValorGRRF840;
    r.wValorGRRF8Total += d.wValorGRRF8Total;
    r.wBaseGRRF2MesAnt += d.wBaseGRRF2MesAnt;
    r.wValorGRRF2MesAnt += d.wValorGRRF2MesAnt;
    r.wBaseGRRF2Saldo += d.wBaseGRRF2Saldo;
    r.wValorGRRF210 += d.wValorGRRF210;
    r.wValorGRRF240 += d.wValorGRRF240;
    r.wValorGRRF2Total += d.wValorGRRF2Total;
}

void SomaCreditos(TTotalDados &r, const TTotalDados &d) {
    r.wValorCreditoTrabalhador += d.wValorCreditoTrabalhador;
    r.wValorCreditoTrabalhadorCont += d.wValorCreditoTrabalhadorCont;
    r.wTotCredTrabResc += d.wTotCredTrabResc;
}

//! The IRRF of a further row of a calculation by the month it is paid in.
void SomaIrPorMes(TTotalDados &t, const TTotalDados &d) {
    const int ref = d.wReferencia;
    if (!d.wDataPagamentoAd.IsNull() && d.wDataPagamentoAd.Referencia() > ref)
        t.wValorIrMesPos += d.wValorIRAd;
    else
        t.wValorIrMes += d.wValorIRAd;
    if (!d.wDataPagamentoFer.IsNull() && d.wDataPagamentoFer.Referencia() > ref)
        t.wValorIrMesPos += d.wValorIRFer;
    else if (!d.wDataPagamentoFer.IsNull() && d.wDataPagamentoFer.Referencia() < ref)
        t.wValorIrMesAnt += d.wValorIRFer;
    else
        t.wValorIrMes += d.wValorIRFer;
    const bool depois = !d.wDataPagamento.IsNull() && d.wDataPagamento.Referencia() > ref;
    if (depois)
        (d.wRescisao ? t.wValorIrResMesPos : t.wValorIrMesPos) += d.wValorIRRF;
    else
        (d.wRescisao ? t.wValorIrResMes : t.wValorIrMes) += d.wValorIRRF;
}

//! Whether the kind keeps the PIS of the calculation (bases taken once) rather than of each pay item.
bool PisDaCalculacao(TTipoComboCalc k) {
    return k == TTipoComboCalc::ccFolhaNormal || k == TTipoComboCalc::cc13Salario ||
           k == TTipoComboCalc::ccComp13Salario || k == TTipoComboCalc::ccFolhaComplementar;
}

} // namespace uCalcTotGeralResumo

using namespace uCalcTotGeralResumo;

void pSomaTotal(TTotalDados &r, const TTotalDados &d) {
    r.wProventos += d.wProventos;
    r.wDescontos += d.wDescontos;
    r.wLiquido += d.wLiquido;
    r.wLiquidoRes += d.wLiquidoRes;
    r.wLiquidoTrans += d.wLiquidoTrans;
    SomaBases(r, d);
    r.wValorIrMes += d.wValorIrMes;
    r.wValorIrMesAnt += d.wValorIrMesAnt;
    r.wValorIrMesPos += d.wValorIrMesPos;
    r.wValorIrResMes += d.wValorIrResMes;
    r.wValorIrResMesPos += d.wValorIrResMesPos;
    r.wValorISS += d.wValorISS;
    SomaGuia8e2(r, d);
    SomaContagens(r, d);
    r.wValorGRRFMesPost += d.wValorGRRFMesPost;
    r.wBaseVerdeAmarelo += d.wBaseVerdeAmarelo;
    SomaCreditos(r, d);
    r.wPercPis = d.wPercPis;
    r.wPercMulta40 = d.wPercMulta40;
    r.wPercMulta10 = d.wPercMulta10;
}

void pZeraValores(TTotalDados &r) {
    TTotalDados zero;
    zero.wEmpresa = r.wEmpresa;
    zero.wFilial = r.wFilial;
    zero.wTipoTomador = r.wTipoTomador;
    zero.wTomador = r.wTomador;
    zero.wCentroCusto = r.wCentroCusto;
    zero.wColaborador = r.wColaborador;
    zero.wCodServico = r.wCodServico;
    zero.wCodContTI = r.wCodContTI;
    zero.wCompetencia = r.wCompetencia;
    zero.wTipoCol = r.wTipoCol;
    zero.wClasseCol = r.wClasseCol;
    zero.wCategoriaeSocial = r.wCategoriaeSocial;
    zero.wQuantidade = r.wQuantidade;
    zero.wReferencia = r.wReferencia;
    zero.wDataPagamento = r.wDataPagamento;
    zero.wDataPagamentoAd = r.wDataPagamentoAd;
    zero.wDataPagamentoFer = r.wDataPagamentoFer;
    zero.wRescisao = r.wRescisao;
    zero.wTransferencia = r.wTransferencia;
    zero.wTipoCalc = r.wTipoCalc;
    r = std::move(zero);
}

// --- counts and guides of the nodes ----------------------------------------------------------------------

void ContagensClasse::Soma(const TTotalDados &d, bool prContaFuncionario) {
    const int c = d.wClasseCol;
    if (prContaFuncionario)
        wQtdFun[c] += 1;
    wAtivos[c] += d.wAtivos;
    wAdmitidos[c] += d.wAdmitidos;
    wDemitidos[c] += d.wDemitidos;
    wTransferidos[c] += d.wTransferidos;
    wSitAcTrab[c] += d.wSitAcTrab;
    wSitMaternidade[c] += d.wSitMaternidade;
    wSitMilitar[c] += d.wSitMilitar;
    wSitDoenca[c] += d.wSitDoenca;
    wSitOutras[c] += d.wSitOutras;
}

void ContagensClasse::Copia(int c, TTotalDados &d) const {
    d.wAtivos = wAtivos[c];
    d.wAdmitidos = wAdmitidos[c];
    d.wDemitidos = wDemitidos[c];
    d.wTransferidos = wTransferidos[c];
    d.wSitAcTrab = wSitAcTrab[c];
    d.wSitMaternidade = wSitMaternidade[c];
    d.wSitMilitar = wSitMilitar[c];
    d.wSitDoenca = wSitDoenca[c];
    d.wSitOutras = wSitOutras[c];
}

void GuiaNo::SomaGuia(const TTotalDados &d) {
    wBaseGRRF8MesAnt += d.wBaseGRRF8MesAnt;
    wValorGRRF8MesAnt += d.wValorGRRF8MesAnt;
    wBaseGRRF8Saldo += d.wBaseGRRF8Saldo;
    wValorFGTSIndMes += d.wValorFGTSIndMes;
    wValorGRRF810 += d.wValorGRRF810;
    wValorGRRF840 += d.wValorGRRF840;
    wValorGRRF8Total += d.wValorGRRF8Total;
    wValorGRRFMesPost += d.wValorGRRFMesPost;
    wPercMulta40 = d.wPercMulta40;
    wPercMulta10 = d.wPercMulta10;
    wBaseGRRF2MesAnt += d.wBaseGRRF2MesAnt;
    wValorGRRF2MesAnt += d.wValorGRRF2MesAnt;
    wBaseGRRF2Saldo += d.wBaseGRRF2Saldo;
    wValorGRRF210 += d.wValorGRRF210;
    wValorGRRF240 += d.wValorGRRF240;
    wValorGRRF2Total += d.wValorGRRF2Total;
}

void GuiaNo::SomaCredito(const TTotalDados &d) {
    wValorCreditoTrabalhador += d.wValorCreditoTrabalhador;
    wValorCreditoTrabalhadorCont += d.wValorCreditoTrabalhadorCont;
    wTotCredTrabResc += d.wTotCredTrabResc;
}

void GuiaNo::CopiaGuia(TTotalDados &d) const {
    d.wBaseGRRF8MesAnt = wBaseGRRF8MesAnt;
    d.wValorGRRF8MesAnt = wValorGRRF8MesAnt;
    d.wBaseGRRF8Saldo = wBaseGRRF8Saldo;
    d.wValorFGTSIndMes = wValorFGTSIndMes;
    d.wValorGRRF810 = wValorGRRF810;
    d.wValorGRRF840 = wValorGRRF840;
    d.wValorGRRF8Total = wValorGRRF8Total;
    d.wValorGRRFMesPost = wValorGRRFMesPost;
    d.wPercMulta40 = wPercMulta40;
    d.wPercMulta10 = wPercMulta10;
    d.wBaseGRRF2MesAnt = wBaseGRRF2MesAnt;
    d.wValorGRRF2MesAnt = wValorGRRF2MesAnt;
    d.wBaseGRRF2Saldo = wBaseGRRF2Saldo;
    d.wValorGRRF210 = wValorGRRF210;
    d.wValorGRRF240 = wValorGRRF240;
    d.wValorGRRF2Total = wValorGRRF2Total;
}

void GuiaNo::CopiaCredito(TTotalDados &d) const {
    d.wValorCreditoTrabalhador = wValorCreditoTrabalhador;
    d.wValorCreditoTrabalhadorCont = wValorCreditoTrabalhadorCont;
    d.wTotCredTrabResc = wTotCredTrabResc;
}

// --- cost centre -------------------------------------------------------------------------------------------

void TTotCentroCusto::pAddDados(const TTotalDados &d) {
    if (wListaCol.insert(ChaveCalcCentro(d)).second) {
        pAddClasse(d);
        return;
    }
    // A further pay item of a calculation already taken: only the item's own amounts. A calculation whose
    // rows change class opens the class total it lacks.
    auto [it, novo] = wTotalCentroCusto.try_emplace(d.wClasseCol);
    TTotalDados &t = it->second;
    if (novo) {
        t = d;
        pZeraValores(t);
    }
    t.wProventos += d.wProventos;
    t.wDescontos += d.wDescontos;
    SomaLiquido(t, d);
    t.wValorIRRF += d.wValorIRRF;
    t.wValorIRAd += d.wValorIRAd;
    t.wValorIRFer += d.wValorIRFer;
    SomaIrPorMes(t, d);
    if (!PisDaCalculacao(d.wTipoCalc)) {
        t.wBasePIS += d.wBasePIS;
        t.wValorPis += d.wValorPis;
    }
    t.wValorISS += d.wValorISS;
    SomaCreditos(t, d);
}

void TTotCentroCusto::pAddClasse(const TTotalDados &dados) {
    auto [it, novo] = wTotalCentroCusto.try_emplace(dados.wClasseCol);
    TTotalDados &t = it->second;
    if (novo) {
        t.wEmpresa = dados.wEmpresa;
        t.wFilial = dados.wFilial;
        t.wTomador = dados.wTomador;
        t.wCompetencia = dados.wCompetencia;
        t.wCentroCusto = dados.wCentroCusto;
        t.wColaborador = dados.wColaborador;
        t.wCodServico = dados.wCodServico;
        t.wCodContTI = dados.wCodContTI;
        t.wTipoCol = dados.wTipoCol;
        t.wClasseCol = dados.wClasseCol;
    }
    if (wListaColQtd.insert(ChaveColCentro(dados)).second)
        wContagens.Soma(dados);
    t.wProventos += dados.wProventos;
    t.wDescontos += dados.wDescontos;
    SomaLiquido(t, dados);
    t.wPercPis = dados.wPercPis;
    SomaBases(t, dados);
    SomaGuia8e2(t, dados);
    t.wValorGRRFMesPost += dados.wValorGRRFMesPost;
    t.wValorISS += dados.wValorISS;
    t.wPercMulta40 = dados.wPercMulta40;
    t.wPercMulta10 = dados.wPercMulta10;
    t.wBaseVerdeAmarelo += dados.wBaseVerdeAmarelo;
    SomaCreditos(t, dados);
}

// --- taker -----------------------------------------------------------------------------------------------

void TTotTomador::pAddDados(const TTotalDados &d) {
    auto &cc = wListaCC[d.wCentroCusto];
    if (!cc) {
        cc = std::make_unique<TTotCentroCusto>();
        cc->wCodCC = d.wCentroCusto;
    }
    if (wListaColaborador.insert(ChaveCalcTomador(d)).second)
        wGuia.SomaGuia(d);
    if (wListaContaCol.insert(ChaveColEmpresa(d)).second)
        wContagens.Soma(d);
    wGuia.SomaCredito(d);
    cc->pAddDados(d);
}

TTotalDados TTotTomador::getTotCentroCusto(int prCentroCusto, int prClasse) const {
    TTotalDados r;
    const auto it = wListaCC.find(prCentroCusto);
    if (it == wListaCC.end()) {
        r.wCentroCusto = prCentroCusto;
        return r;
    }
    const TTotCentroCusto &cc = *it->second;
    const auto t = cc.wTotalCentroCusto.find(prClasse);
    if (t == cc.wTotalCentroCusto.end())
        return r;
    pSomaTotal(r, t->second);
    r.wQuantidade = cc.wContagens.wQtdFun[prClasse];
    cc.wContagens.Copia(prClasse, r);
    RecalculaPis(r);
    return r;
}

// --- company ---------------------------------------------------------------------------------------------

void TTotEmp::pAddDados(TTotalDados d) {
    auto &tom = wListaTomador[d.wTomador];
    if (!tom) {
        tom = std::make_unique<TTotTomador>();
        tom->wCodTomador = d.wTomador;
    }
    if (wListaContaCol.insert(ChaveColEmpresa(d)).second) {
        wContagens.Soma(d);
        if (d.wTipoTomador == -1)
            wContagens150.Soma(d, false);
    }
    if (wListaColaborador.insert(ChaveCalcEmpresa(d)).second)
        wGuia.SomaGuia(d);
    else {
        // The calculation's termination FGTS is already in: the lower levels must not take it again.
        GuiaNo zero;
        zero.wValorCreditoTrabalhador = d.wValorCreditoTrabalhador;
        zero.wValorCreditoTrabalhadorCont = d.wValorCreditoTrabalhadorCont;
        zero.wTotCredTrabResc = d.wTotCredTrabResc;
        zero.CopiaGuia(d);
    }
    wGuia.SomaCredito(d);
    tom->pAddDados(d);
}

TTotalDados TTotEmp::getTotClasse(int prClasse) const {
    TTotalDados r;
    r.wEmpresa = wCodEmp;
    for (const auto &[codTom, tom] : wListaTomador)
        for (const auto &[codCC, cc] : tom->wListaCC) {
            const auto t = cc->wTotalCentroCusto.find(prClasse);
            if (t != cc->wTotalCentroCusto.end())
                pSomaTotal(r, t->second);
        }
    r.wQuantidade = wContagens.wQtdFun[prClasse];
    wGuia.CopiaGuia(r);
    wContagens.Copia(prClasse, r);
    RecalculaPis(r);
    return r;
}

TTotalDados TTotEmp::getTotTomador(int prTomador, int prClasse) const {
    TTotalDados r;
    r.wEmpresa = wCodEmp;
    const auto it = wListaTomador.find(prTomador);
    if (it == wListaTomador.end()) {
        r.wTomador = prTomador;
        return r;
    }
    const TTotTomador &tom = *it->second;
    for (const auto &[codCC, cc] : tom.wListaCC) {
        const auto t = cc->wTotalCentroCusto.find(prClasse);
        if (t != cc->wTotalCentroCusto.end())
            pSomaTotal(r, t->second);
    }
    r.wQuantidade = tom.wContagens.wQtdFun[prClasse];
    tom.wGuia.CopiaGuia(r);
    tom.wGuia.CopiaCredito(r);
    tom.wContagens.Copia(prClasse, r);
    RecalculaPis(r);
    return r;
}

TTotalDados TTotEmp::getTot150() const {
    TTotalDados r;
    for (int c = 0; c < ClassesTotais; ++c) {
        TTotalDados classe;
        wContagens150.Copia(c, classe);
        SomaContagens(r, classe);
    }
    return r;
}

// --- root ------------------------------------------------------------------------------------------------

int TTotGeralEmp::ClasseDoGrupo(int g, int cat) {
    switch (g) {
    case 2:
        return 1;
    case 3:
    case 6:
        return 2;
    case 5:
        return 4;
    case 11:
        if (cat == 721 || cat == 722 || cat == 723)
            return 1;
        if (cat > 900)
            return 4;
        if (cat >= 700 && cat <= 799)
            return 2;
        return 0;
    default:
        return 0;
    }
}

void TTotGeralEmp::pAdd() {
    TTotalDados d;
    d.wCompetencia = wCompetenciaCalculo;
    d.wReferencia = wReferencia;
    d.wDataPagamento = wPagamento;
    d.wDataPagamentoAd = wPagamentoAd;
    d.wDataPagamentoFer = wPagamentoFer;
    d.wEmpresa = wEmpresa;
    d.wFilial = wFilial;
    d.wTipoTomador = wTipoTomador;
    d.wTomador = wTomador;
    d.wCentroCusto = wCentroCusto;
    d.wColaborador = wColaborador;
    d.wCodServico = wCodServico;
    d.wCodContTI = wCodContTI;
    d.wTipoCol = wTipoCol;
    d.wCategoriaeSocial = wCategoriaeSocial;
    d.wProventos = wProventos;
    d.wDescontos = wDescontos;
    d.wBaseINSS = wBaseINSS;
    d.wBaseINSS13 = wBaseINSS13;
    d.wBaseInss13Ind = wBaseInss13Ind;
    d.wBaseIRRF = wBaseIRRF;
    d.wValorIRRF = wValorIRRF;
    d.wValorIRAd = wValorIRAd;
    d.wValorIRFer = wValorIRFer;
    d.wBasePIS = wBasePIS;
    d.wValorPis = wValorPis;
    d.wBaseGFIP = wBaseGFIP;
    d.wValorGFIP = wValorGFIP;
    d.wBaseGFIP2 = wBaseGFIP2;
    d.wValorGFIP2 = wValorGFIP2;
    d.wBaseGRRF = wBaseGRRF;
    d.wValorGRRF = wValorGRRF;
    d.wBaseGRRF2 = wBaseGRRF2;
    d.wValorGRRF2 = wValorGRRF2;
    d.wBaseVerdeAmarelo = wBaseVerdeAmarelo;
    d.wRescisao = wRescisao;
    d.wTransferencia = wTransferencia;
    d.wPercPis = wPercPis;
    d.wAtivos = wAtivos;
    d.wAdmitidos = wAdmitidos;
    d.wDemitidos = wDemitidos;
    d.wTransferidos = wTransferidos;
    d.wSitMaternidade = wSitMaternidade;
    d.wSitAcTrab = wSitAcTrab;
    d.wSitDoenca = wSitDoenca;
    d.wSitMilitar = wSitMilitar;
    d.wSitOutras = wSitOutras;
    d.wBaseGRRF8MesAnt = wBaseGRRF8MesAnt;
    d.wValorGRRF8MesAnt = wValorGRRF8MesAnt;
    d.wBaseGRRF8Saldo = wBaseGRRF8Saldo;
    d.wValorFGTSIndMes = wValorFGTSIndMes;
    d.wValorGRRF810 = wValorGRRF810;
    d.wValorGRRF840 = wValorGRRF840;
    d.wValorGRRF8Total = wValorGRRF8Total;
    d.wValorGRRFMesPost = wValorGRRFMesPost;
    d.wValorISS = wValorISS;
    d.wPercMulta40 = wPercMulta40;
    d.wPercMulta10 = wPercMulta10;
    d.wBaseGRRF2MesAnt = wBaseGRRF2MesAnt;
    d.wValorGRRF2MesAnt = wValorGRRF2MesAnt;
    d.wBaseGRRF2Saldo = wBaseGRRF2Saldo;
    d.wValorGRRF210 = wValorGRRF210;
    d.wValorGRRF240 = wValorGRRF240;
    d.wValorGRRF2Total = wValorGRRF2Total;
    d.wValorCreditoTrabalhador = wValorCreditoTrabalhador;
    d.wValorCreditoTrabalhadorCont = wValorCreditoTrabalhadorCont;
    d.wTotCredTrabResc = wTotCredTrabResc;
    d.wTipoCalc = wTipoCalc;
    d.wClasseCol = ClasseDoGrupo(wClasseCol, wCategoriaeSocial);
    pAddDados(d);
    pClearVar();
}

void TTotGeralEmp::pAddDados(const TTotalDados &wDados) {
    auto &emp = wListaEmpresa[wDados.wEmpresa];
    if (!emp) {
        emp = std::make_unique<TTotEmp>();
        emp->wCodEmp = wDados.wEmpresa;
    }
    emp->pAddDados(wDados);
}

void TTotGeralEmp::pClearVar() {
    // The taker type, the report month, the payment dates and the kind are set anew by the loading.
    TTotGeralEmp limpo;
    limpo.wTipoTomador = wTipoTomador;
    limpo.wReferencia = wReferencia;
    limpo.wPagamento = wPagamento;
    limpo.wPagamentoAd = wPagamentoAd;
    limpo.wPagamentoFer = wPagamentoFer;
    limpo.wTipoCalc = wTipoCalc;
    limpo.wListaEmpresa = std::move(wListaEmpresa);
    *this = std::move(limpo);
}

TTotalDados TTotGeralEmp::getTotalEmpresa(int prEmpresa, int prClasse) const {
    const auto it = wListaEmpresa.find(prEmpresa);
    return it == wListaEmpresa.end() ? TTotalDados{} : it->second->getTotClasse(prClasse);
}

TTotalDados TTotGeralEmp::getTotalTomador(int prEmpresa, int prTomador, int prClasse) const {
    const auto it = wListaEmpresa.find(prEmpresa);
    return it == wListaEmpresa.end() ? TTotalDados{} : it->second->getTotTomador(prTomador, prClasse);
}

TTotalDados TTotGeralEmp::getTotalTomador150(int prEmpresa) const {
    const auto it = wListaEmpresa.find(prEmpresa);
    return it == wListaEmpresa.end() ? TTotalDados{} : it->second->getTot150();
}

TTotalDados TTotGeralEmp::getTotalCentroCusto(int prEmpresa, int prTomador, int prCentroCusto, int prClasse,
                                              int prFilial) const {
    TTotalDados r;
    const auto emp = wListaEmpresa.find(prEmpresa);
    if (emp != wListaEmpresa.end()) {
        const auto tom = emp->second->wListaTomador.find(prTomador);
        if (tom != emp->second->wListaTomador.end())
            r = tom->second->getTotCentroCusto(prCentroCusto, prClasse);
    }
    r.wEmpresa = prEmpresa;
    r.wFilial = prFilial;
    r.wTomador = prTomador;
    r.wCentroCusto = prCentroCusto;
    return r;
}

} // namespace folha
