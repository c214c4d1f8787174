// The road of one employee's vacation provision: his open acquisition periods as of the month's end (or
// his termination), each valued as a vacation of all its days starting on the first of the month, the
// sums of the simulated items, the principal line with its charges, the line calculator's paid amounts,
// accrual, adjustments and balance, the rate-change line, the sharing by cost centre and the storage.
#include "payroll/vacation/uCalculo_ProvisaoFerias.h"

#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uRateioProvisao13.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uPrepFNMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uSindTrabMGR.h"
#include "platform/ombrel/uTransColMGR.h"

#include <memory>

namespace folha {

namespace {

const Currency Cem = Currency::FromUnits(100);

bool Comeca(const std::string &c, std::initializer_list<const char *> prefixos) {
    for (const char *p : prefixos)
        if (c.rfind(p, 0) == 0)
            return true;
    return false;
}

//! The charge of a base at a rate, cut to the cent.
Currency Encargo(Currency prBase, Currency prPerc) { return MulDiv(prBase, prPerc, Cem, 2, RoundingMode::TowardZero); }

//! The employer of a class-5 contract pays none of the relieved INSS, CNAE/RAT, other entities or PIS.
constexpr int ClasseSemEncargos = 5;

//! The union's one third of vacation when it sets none.
const Currency UmTercoPadrao = *Currency::Parse("33.3333");

//! Splits the vacation of the period (its enjoyment and days granted) by payroll month; days after the
//! concession deadline of a period due in double are paid in double.
void CriaReferencias(TPerAqui &per) {
    const TDateTime inicio = per.FDataIniGozo;
    const int dias = per.FDataFimGozo.DateNumber() - inicio.DateNumber() + 1;
    per.ClearRefFerias();
    Currency resto = per.FDiasFerias_Dado;
    int dobro = 0;
    for (TDateTime mes = inicio; dias > 0 && mes <= per.FDataFimGozo; mes = IncMonth(mes)) {
        const TDateTime ate = std::min(IncMonth(mes) - 1, per.FDataFimGozo);
        TRefFerias &m = per.AddRefFerias(mes.Referencia());
        const bool ultimoMes = ate == per.FDataFimGozo;
        m.FDiasFerias = ultimoMes ? resto : Currency::FromUnits(ate.DateNumber() - mes.DateNumber() + 1);
        resto -= m.FDiasFerias;
        if (per.FTipoFerias == TTipoFerias::tfDobro && !per.FDataUltPrazo.IsNull()) {
            const int dobrados =
                std::max(0, ate.DateNumber() - std::max(mes.DateNumber(), per.FDataUltPrazo.DateNumber() + 1) + 1);
            m.FDiasFeriasDob = std::min(m.FDiasFerias, Currency::FromUnits(dobrados));
            dobro += dobrados;
        }
    }
    per.FDiasFeriasDobro = Currency::FromUnits(dobro);
}

} // namespace

bool VerbaDeFerias(const std::string &c) { return Comeca(c, {"3.001.0", "3.005.0"}); }
bool VerbaDeUmTerco(const std::string &c) { return Comeca(c, {"3.002.0", "3.006.0"}); }
bool VerbaDeAdicionais(const std::string &c) { return Comeca(c, {"3.001.1", "3.005.1"}); }
bool VerbaDeMedias(const std::string &c) { return Comeca(c, {"3.001.2", "3.005.2"}); }
bool VerbaDeOBases(const std::string &c, int prTipoCodVer) {
    return prTipoCodVer == 0 && Comeca(c, {"3.001.0.1", "3.005.0.1"});
}
bool VerbaDeFeriasPagas(const std::string &c, int prTipoCodVer) {
    return VerbaDeFerias(c) || VerbaDeUmTerco(c) || VerbaDeAdicionais(c) || VerbaDeMedias(c) ||
           VerbaDeOBases(c, prTipoCodVer);
}
bool VerbaDobro(const std::string &c) { return Comeca(c, {"3.006.0", "3.005.0", "3.005.1", "3.005.2"}); }

// --- one employee ------------------------------------------------------------------------------------------

void TCalculo_ProvisaoFerias::Execute() {
    SetInconsistencia(FInconsistencias);
    const int emp = GetCODEMP(), col = GetCODCOL();
    // The periods as of the month's end, or of the termination when it comes first.
    TDateTime fim = UltimoDiaMes(FReferencia);
    const TDateTime rescisao = GetDataRescisao();
    if (!rescisao.IsNull() && rescisao < fim)
        fim = rescisao;
    FPeriodoAquisitivo->Select_Colaboradores_Com_Rescisao(FCondEmp, FCondCol, FReferencia, this, 0);
    FPeriodoAquisitivo->FDataPagFer = fim;
    // The employee's month is replaced whole.
    FDAOGravacao->DeleteProvisao(emp, col, FReferencia);
    FPeriodosAnteriores.clear();
    FDadosDoColaborador.reset();
    const TListPerAqui lista =
        *FPeriodoAquisitivo->GetListaPerAquisProvisao(emp, col, fim, FDaoProvisoesComSaldo.get());

    // What was paid and already provisioned by period is the page's (FDaoPagoMesProvisao, CreateDaoFactories).

    for (int i = 0; i < lista.Count(); ++i) {
        const TPerAqui &per = lista.GetPerAquis(i);
        FPerAquis = std::make_unique<TPerAqui>(per);
        FPerAquis->FProximoPeriodoMesmoAtual = i + 1 < lista.Count() &&
                                               lista.GetPerAquis(i + 1).FPerAquiIni == per.FPerAquiIni &&
                                               lista.GetPerAquis(i + 1).FPerAquiFim == per.FPerAquiFim;
        if (per.FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo && !per.FPerdeuPeriodoMes)
            continue;
        SimulaFerias(PrimeiroDiaMes(FReferencia));
        TCalculo_Ferias::Execute();
        pCalculaProvisaoFerias(FAnoMesAtual);
    }
    const TPerAqui *ultimo = FPeriodoAquisitivo->GetLastPerAquis();
    if (lista.Count() == 0 || (ultimo && ultimo->FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo))
        FDAOGravacao->PostProvisaoZerada(emp, col, FReferencia);
    // Checked after the batch is committed: until then the stored month is the one being replaced.
    FVerificarNoLote.push_back({emp, col, AnoMesDeTrabalho()});
}

void TCalculo_ProvisaoFerias::SimulaFerias(TDateTime prInicio) {
    TPerAqui &per = *FPerAquis;
    const TDateTime fimGozo0 = per.FDataFimGozo;
    const TTipoFerias tipo = per.FTipoFerias;
    const int dias = per.FDiasDireitoFerPeriodoAteFimSemPagas_Int;
    per.FDataIniGozo = prInicio;
    per.FDataFimGozo = prInicio + (dias - 1);
    per.FRefAbonoPec = 0;
    per.FCodFerias = 0;
    // A period shorter than a year may give fractional days.
    const bool anoInteiro = (per.FPerAquiFim + 1) == IncMonth(per.FPerAquiIni, 12);
    per.FDiasFerias_Dado = anoInteiro ? Currency::FromUnits(dias) : per.FDiasDireitoFerPeriodoAteFimSemPagas;
    per.FDiasAbono_Dado = Currency();
    CriaReferencias(per);
    per.FTipoFerias = tipo;
    // A period already paid, without balance, enjoyed within its deadline is not paid in double.
    if (per.FPago && per.FSaldoFinal <= Currency() && !fimGozo0.IsNull() && per.FDataUltPrazo >= fimGozo0) {
        per.FDiasFeriasDobro = Currency();
        for (int i = 0; i < per.RefCount(); ++i)
            per.GetRefFerias(i).FDiasFeriasDob = per.GetRefFerias(i).FDiasAbonoDob = Currency();
    }
    SetDataPagtoFerias(prInicio);
}

// --- one period ------------------------------------------------------------------------------------------

void TCalculo_ProvisaoFerias::pCalculaProvisaoFerias(int prAnoMesAtual) {
    const int emp = GetCODEMP(), col = GetCODCOL();
    const int M = prAnoMesAtual >= 1 ? prAnoMesAtual : FReferencia;
    TPerAqui &per = *FPerAquis;
    const std::string quem = "Empresa: " + std::to_string(emp) + ". Colaborador: " + std::to_string(col);

    // The month's category and last month's provision are the employee's, the same for all his periods.
    if (!FDadosDoColaborador || FDadosDoColaborador->mes != M)
        FDadosDoColaborador = TDadosDoColaborador{M, CategoriaESocial(emp, col, M), -1};
    // 1. Contracts the provision leaves out.
    const int categoria = FDadosDoColaborador->categoria;
    if (categoria == 107 || categoria == 108 || categoria == 111) {
        FInconsistencias->Add_Informativo(quem + " - " + GetNOMCOL() +
                                          (categoria == 111
                                               ? ". Para a categoria eSocial 111 (Intermitente) não é realizado "
                                                 "a apuração da provisão de férias."
                                               : ". Para as categorias eSocial 107 e 108 (Contrato de trabalho "
                                                 "Verde e Amarelo) não é realizado a apuração da provisão de "
                                                 "férias."));
        return;
    }
    // 2. Last month must have been provisioned.
    if (FDadosDoColaborador->anterior < 0)
        FDadosDoColaborador->anterior = TemProvisaoFeriasAnterior(emp, col, M);
    switch (FDadosDoColaborador->anterior) {
    case 1:
        FInconsistencias->Add_Erro("A apuração da provisão de férias da competência anterior não foi realizada. " +
                                   quem);
        return;
    case 2:
        FInconsistencias->Add_Informativo(
            "Folha complementar de rescisão sendo paga dentro da competência de apuração. " + quem,
            TCategoriaInconsistencia{"Aviso"});
        break;
    default:
        break;
    }

    // 3. The line calculator of the period.
    TCalcProvisaoFer calc;
    TDadosProvisaoFerias &d = *FDadosProvisaoFerias;
    calc.FListaEmpresaSemProvisao = &FListaEmpresaSemProvisao;
    calc.FDaoPagoMesProvisao = FDaoPagoMesProvisao.get();
    calc.FDaoCalculoProvisao = this;
    calc.FDAOTransEntrada = FDAOTransEntrada.get();
    calc.FDAOFeriasSoma = FDAOFeriasSoma.get();
    calc.FDAOVerbasRFePagas = FDAOVerbasRFePagas.get();
    calc.FDAOFeriasRefPagas = FDAOFeriasRefPagas.get();
    calc.FSimulaCalculo = FSimulaCalculo;
    calc.FDAOEmp = GetDAOEmp();
    calc.FDAORescisao = FDAORescisaoProv.get();
    calc.FDAORescisaoSemCalc = FDAORescisaoSemCalc.get();
    calc.FDAOGPSIND = FDAOGPSIND.get();
    calc.FDAOPISIND = FDAOPISIND.get();
    calc.FDAOFeriasAcPgtoAntes = FDAOFeriasAcPgtoAntes.get();
    calc.FCodEmp = emp;
    calc.FCodCol = col;
    calc.FPeriodoAquisitivo = &per;
    calc.FDAOPrepFN = FDAOPrepFN.get();
    calc.FReferencia = M;
    calc.FDadosProvisao = &d;
    calc.FPercRATAposent = GetPercRAT();
    calc.FAnoMesAtual = prAnoMesAtual;
    calc.FCarregaPercentualImpRef = [this](int r, Currency &a, Currency &b, Currency &c, Currency &e, Currency &f,
                                           Currency &g) { CarregaPercentualImpRef(r, a, b, c, e, f, g); };

    // 4. The sums of the simulated vacation.
    const TSomasProvisaoFerias s = SomaValoresVerbas(FVerbas);

    // 5. and 6. Days of balance and paid.
    calc._SetDiasSaldo(Currency::FromUnits(per.FDiasDireitoFerPeriodoAteFimSemPagas_Int));
    calc._SetDiasPago(DiasPagoDoPeriodo());
    const bool anoInteiro = (per.FPerAquiFim + 1) == IncMonth(per.FPerAquiIni, 12);
    const Currency meioDia = *Currency::Parse("0.5");
    if (per.FColetivas && !per.FSaldoFinal.IsZero() && !anoInteiro &&
        ((per.FDiasDireitoFerPeriodoSP - calc.DiasPago()) == meioDia ||
         (calc.DiasPago() - per.FDiasDireitoFerPeriodoSP) == meioDia)) {
        calc._SetDiasSaldo(per.FDiasDireitoFerPeriodoAteFimSemPagas);
        calc._SetDiasPago(std::max(Currency(), calc.DiasSaldo() - per.FDiasDireitoFerPeriodo));
    }

    // 7. Nothing to provision and nothing left from last month.
    const bool tinhaSaldo = TinhaSaldoMesAnterior(per.FPerAquiIni);
    if (s.Ferias + s.UmTerco + s.Adicionais + s.Medias + s.OBases <= Currency() && !tinhaSaldo) {
        FDAOGravacao->PostProvisaoZerada(emp, col, FReferencia);
        FInconsistencias->Add_Informativo("Colaborador sem médias para o cálculo de provisão de férias. " + quem);
        return;
    }

    // 8.1 The provision data.
    d.Clear();
    d.FEmpresa = emp;
    d.FColaborador = col;
    d.FNomeCol = GetNOMCOL();
    d.FReferencia = M;
    d.FBaseFerias = s.Ferias - s.FeriasDobro;
    d.FUmTerco = s.UmTerco - s.UmTercoDobro;
    d.FAdicionais = s.Adicionais - s.AdicionaisDobro;
    d.FAdicionaisInt = s.AdicionaisInt - s.AdicionaisIntDobro;
    d.FMedias = s.Medias - s.MediasDobro;
    d.FOutrasBases = s.OBases - s.OBasesDobro;
    TIntCalc *ic = GetIntCalc();
    d.FSalBase = SomaVerbasSalarioIntegral(ic);
    d.FBaseFGTS = s.BFGTS;
    d.FBaseINSS = s.BINSS;
    d.FBasePIS = s.BPIS;
    d.FDemitido = ic && ic->ResMes();
    d.FPlanoCC = d.FCodTPCC = 0;
    d.FPorTomador = false;
    d.SetIniPerAquis(per.FPerAquiIni);
    d.SetFimPerAquis(per.FPerAquiFim);
    d.FProximoPeriodoMesmoAtual = per.FProximoPeriodoMesmoAtual;

    // 8.2 and 8.3 The principal at the month's rates.
    const TTaxasProvisaoFerias t = TaxasDoMes(M);
    TLinhaProvisaoFerias *principal = d.Add(TTipoProvisaoFerias::tpFerPrincipal);
    calc.FLFerPrinc = principal;
    calc.FPINSSEmp = t.PINSSEmp;
    calc.FPCNAEEmp = t.PCNAEEmp;
    calc.FPTercEmp = t.PTercEmp;
    calc.FPercPBM = t.PercPBM;
    calc.FPercReoneracao = t.PercReoneracao;
    calc.FPINSSEmpSemDesoneracao = t.PINSSEmpSemDesoneracao;
    CalculaPrimeiraLinha(*principal, s.Ferias + s.Adicionais + s.Medias + s.OBases, s.UmTerco, s.BFGTS, s.BINSS, s.BPIS,
                         t);
    // 8.4 The company's first provision month.
    calc.FRefPrimeiraProvisao = GetRefPrimeiraProvisao();
    // 8.5 In that month nothing was provisioned before: the adjustment is the principal's growth over the
    // previous month, valued by simulating that month's vacation.
    std::unique_ptr<TLinhaProvisaoFerias> crescimento;
    if (calc.FRefPrimeiraProvisao == M)
        crescimento = CrescimentoSobreMesAnterior(*principal, t);

    // 8.6 Zeroing of the accrual and the proportional days.
    bool zera = false;
    d.FProporc = per.FDiasDireitoFerPeriodoPropSP;
    switch (per.FTipoFerias) {
    case TTipoFerias::tfVencidas:
        zera = per.FPerAquiFim.Referencia() < FReferencia;
        break;
    case TTipoFerias::tfDobro:
        zera = true;
        break;
    default:
        zera = per.FPerdeuPeriodoMes;
        if (FDAORescisaoProv && FDAORescisaoProv->SearchCol(emp, col) &&
            FDAORescisaoProv->GetDATARESCISAO().Referencia() < M)
            zera = true;
        break;
    }
    // 8.7
    d.FSaldo = per.FPerdeuPeriodoMes ? Currency() : per.FDiasDireitoFerPeriodoSaldoSP;
    d.FFaltas = Currency::FromUnits(per.FFaltasPeriodo);
    d.FDiasDireito = per.FDiasDireitoFerPeriodoAteFimSemPagas;
    // The union's one third when its agreement grants more than the constitutional one.
    const Currency umTercoSind = ic ? ic->GetDAOSind(M).GetPerAbFerST() : Currency();
    d.FPercUmTercoSind = umTercoSind.IsZero() ? UmTercoPadrao : umTercoSind;
    d.FPercFGTS = GetPercFGTS();

    // 8.8 The paid lines.
    auto pagoAntes = std::make_unique<TLinhaProvisaoFerias>(TTipoProvisaoFerias::tpFerPago);
    calc.FLFerPagoAntesPrimeiraProvisao = pagoAntes.get();
    calc.FLFerPago = d.Add(TTipoProvisaoFerias::tpFerPago);
    calc.FLFerPagoAnt = d.Add(TTipoProvisaoFerias::tpFerPagoMesesAnteriores);
    calc.FLFerPagoMes = d.Add(TTipoProvisaoFerias::tpFerPagoMes);
    calc.FLFerAcertoPagto = d.Add(TTipoProvisaoFerias::tpFerAcertoPagto);
    calc.FLFerAcTransf = d.Add(TTipoProvisaoFerias::tpFerAcertoTransf);
    calc.FLFerAcPgTransf = d.Add(TTipoProvisaoFerias::tpFerAcertoPagtoTransf);
    if (FDAOTransEntrada && FDAOTransEntrada->SearchDestino(emp, col))
        calc.FDtTrans = FDAOTransEntrada->GetDATATRF();

    // 8.9 Paid amounts.
    calc.pPagoRescisao(GetDataRescisao());
    calc.pCarregaFeriasPagasBases();
    calc.pCarregaVerbasPagas();
    calc.pCalculaPagoNovoSalario();

    // 8.10 The accrual.
    const Currency diasTotal = per.FDiasDireitoFerPeriodoAteFimSemPagas;
    const Currency diasMes = per.FDiasDireitoFerPeriodoSP - per.FDiasDireitoFerPeriodoMesAntSP;
    calc.FLFer112 = d.Add(TTipoProvisaoFerias::tpFer_1_12Avos);
    calc.pCalcula112Avos(zera, diasTotal, diasMes, GetPercFGTS());

    // 8.11 The principal of a proportional period: what the period gave by the date.
    const Currency multiplicador =
        per.FPerdeuPeriodoMes ? per.FDiasDireitoFerPeriodoMesAntSP : per.FDiasDireitoFerPeriodoSP;
    if (per.FTipoFerias == TTipoFerias::tfProporcionais)
        principal->Proporcionalidade(per.FDiasDireitoFerPeriodoAteFimSemPagas, multiplicador, GetPercFGTS());

    // 8.12 The adjustment, the accrual at last month's rates and the rate-change line.
    calc.FLFerAcerto = d.Add(TTipoProvisaoFerias::tpFerAcerto);
    auto acumAnt = std::make_unique<TLinhaProvisaoFerias>(TTipoProvisaoFerias::tpFer_1_12Avos);
    TLinhaProvisaoFerias *tributacao = d.Add(TTipoProvisaoFerias::tpFerAcertoTributacao);
    calc.FLFerAcertoDesoneracao = tributacao;

    // 8.13 and 8.14 This month's base at last month's rates, where they changed.
    Currency aInss, aCnae, aTerc, aSemDes, aPbm, aReon;
    CarregaPercentualImpRef(IncReferencia(M, -1), aInss, aCnae, aTerc, aSemDes, aPbm, aReon);
    const bool temSoma = FDAOFeriasSoma && !FDAOFeriasSoma->IsEmpty() &&
                         FDAOFeriasSoma->SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER",
                                                   {Variant(emp), Variant(col), Variant(per.FPerAquiIni)});
    if (calc.FRefPrimeiraProvisao != M && GetClasse() != ClasseSemEncargos && temSoma) {
        tributacao->FAcertoTributacaoINSS = t.PINSSEmp != aInss;
        if (tributacao->FAcertoTributacaoINSS)
            tributacao->FINSS = CalculaINSS(s.BINSS, aSemDes, aPbm, aReon);
        tributacao->FAcertoTributacaoTERC_FPAS = t.PTercEmp != aTerc;
        if (tributacao->FAcertoTributacaoTERC_FPAS)
            tributacao->FTERC_FPAS = Encargo(s.BINSS, aTerc);
        tributacao->FAcertoTributacaoCNAE_RAT = t.PCNAEEmp != aCnae;
        if (tributacao->FAcertoTributacaoCNAE_RAT)
            tributacao->FCNAE_RAT = Encargo(s.BINSS, aCnae);
    }
    // 8.15 The accrual of the rate-change line.
    calc.FLFerPrinc = tributacao;
    calc.FLFer112 = acumAnt.get();
    calc.pCalcula112Avos(zera, diasTotal, diasMes, GetPercFGTS());
    calc.FLFerPrinc = principal;
    calc.FLFer112 = d.GetLinhaProvisaoFerias(TTipoProvisaoFerias::tpFer_1_12Avos);
    // 8.16
    if (per.FTipoFerias == TTipoFerias::tfProporcionais)
        tributacao->Proporcionalidade(per.FDiasDireitoFerPeriodoAteFimSemPagas, multiplicador, GetPercFGTS());
    // 8.17 The adjustment against what was provisioned until last month.
    calc.pCalculaAcerto(acumAnt.get(), crescimento.get());
    acumAnt.reset();
    crescimento.reset();

    // 8.18 The balance and the opening balance.
    calc.FLFerSaldo = d.Add(TTipoProvisaoFerias::tpFerSaldo);
    calc.pCalculaSaldo();
    calc.pCalculaSaldoInicial();
    // 8.19
    calc.FLFerPagoAntesPrimeiraProvisao = nullptr;
    pagoAntes.reset();

    // 8.20 and 8.21 Shared by cost centre and stored with its postings.
    CalulaRateioProvisao();
    FDAOGravacao->FInconsistencias = FInconsistencias;
    FDAOGravacao->PostProvisao(d, calc.DiasPago(), FReferencia, tinhaSaldo);
}

std::unique_ptr<TLinhaProvisaoFerias>
TCalculo_ProvisaoFerias::CrescimentoSobreMesAnterior(TLinhaProvisaoFerias &prPrincipal,
                                                     const TTaxasProvisaoFerias &prTaxas) {
    const TPerAqui &per = *FPerAquis;
    auto crescimento = std::make_unique<TLinhaProvisaoFerias>(TTipoProvisaoFerias::tpFerPrincipal);
    // The simulation stores nothing, and leaves the run's month to the session, also when it fails:
    // the page's next employees read the registers of the session's month.
    TPerAqui simulado;
    TCalculo_Ferias *simulacao = nullptr;
    bool simulou = false;
    try {
        simulou = SimulaCalculoFeriasProvisaoAnterior(simulado, simulacao);
    } catch (...) {
        EncerraSimulado(simulacao);
        // What a failed simulation leaves is no start for the next employee's: the page's next
        // simulations are selected anew.
        LiberaSimulacoes();
        throw;
    }
    if (simulou) {
        const TSomasProvisaoFerias ant = SomaValoresVerbas(simulacao->FVerbas);
        CalculaPrimeiraLinha(*crescimento, ant.Ferias + ant.Adicionais + ant.Medias + ant.OBases, ant.UmTerco,
                             ant.BFGTS, ant.BINSS, ant.BPIS, prTaxas);
        // Both valued over the days the period had given by last month.
        if (per.FTipoFerias == TTipoFerias::tfProporcionais ||
            per.FDiasDireitoFerPeriodoSP != simulado.FDiasDireitoFerPeriodoSP) {
            const Currency multiplicador =
                per.FPerdeuPeriodoMes ? simulado.FDiasDireitoFerPeriodoMesAntSP : simulado.FDiasDireitoFerPeriodoSP;
            for (TLinhaProvisaoFerias *l : {crescimento.get(), &prPrincipal})
                l->Proporcionalidade(simulado.FDiasDireitoFerPeriodoAteFimSemPagas, multiplicador, GetPercFGTS());
        }
        TLinhaProvisaoFerias diferenca(TTipoProvisaoFerias::tpFerPrincipal);
        prPrincipal.Assign(diferenca);
        diferenca.Sub(*crescimento);
        diferenca.Assign(*crescimento);
        // The principal whole again, from this month's items.
        const TSomasProvisaoFerias s = SomaValoresVerbas(FVerbas);
        CalculaPrimeiraLinha(prPrincipal, s.Ferias + s.Adicionais + s.Medias + s.OBases, s.UmTerco, s.BFGTS, s.BINSS,
                             s.BPIS, prTaxas);
    }
    EncerraSimulado(simulacao);
    return crescimento;
}

TCalculo_Ferias &TCalculo_ProvisaoFerias::SimulacaoDaPagina(TDateTime prInicio, TDateTime prFim) {
    if (const auto it = FSimulacoes.find(prFim.DateNumber()); it != FSimulacoes.end())
        return *it->second;
    if (!FInconsistenciasSimulacao)
        FInconsistenciasSimulacao = std::make_unique<TInconsistencias_JOV>();
    std::unique_ptr<TCalculo_Ferias> nova(TCalculo::Create<TCalculo_Ferias>(nullptr));
    // What the selection reads depends on these as it would for one employee.
    nova->SimulaPrimeiraProvisao = true;
    // Only the simulation's items are summed: it builds no detail rows.
    nova->GravaDetalhe = false;
    nova->SetDataPagtoFerias(GetDataPagtoFerias());
    nova->SetInconsistencia(FInconsistenciasSimulacao.get());
    nova->CalculaAd13 = false;
    nova->FNiveisLidos = FNiveisLidos;
    nova->FVerbasColDaPagina = FVerbasColDaPagina;
    try {
        nova->Select_Calc(Owner(), IncReferencia(FReferencia, -1), FCondEmp, FCondCol, nullptr, TParCalculo(), prInicio,
                          prFim);
    } catch (...) {
        nova->FreeCalc();
        delete nova->GetIntCalc();
        throw;
    }
    return *FSimulacoes.emplace(prFim.DateNumber(), std::move(nova)).first->second;
}

void TCalculo_ProvisaoFerias::EncerraSimulado(TCalculo_Ferias *prSimulacao) {
    if (prSimulacao) {
        prSimulacao->SimulaPrimeiraProvisao = false;
        prSimulacao->RollbackCalculo();
        prSimulacao->PrepareGravacao();
        // The next employee finds the detail rows empty, as a selection of his own left them: the rows
        // of the page's employees before would only lengthen his searches.
        prSimulacao->FDAODetalhe.reset();
        if (prSimulacao->GravaDetalhe)
            prSimulacao->MontaStruDetalhe();
    }
    if (FInconsistenciasSimulacao)
        FInconsistenciasSimulacao->Clear();
    Conexao().SetContext("W_ANOMES", Variant(FReferencia));
}

void TCalculo_ProvisaoFerias::LiberaSimulacoes() {
    for (auto &[fim, sim] : FSimulacoes) {
        sim->FreeCalc();
        // Each selection of a simulation makes an interpreter of its own, which the run's owner would keep
        // until the run's end: every page's would stay in memory.
        delete sim->GetIntCalc();
    }
    FSimulacoes.clear();
}

bool TCalculo_ProvisaoFerias::SimulaCalculoFeriasProvisaoAnterior(TPerAqui &prSimulado, TCalculo_Ferias *&prSimulacao) {
    const int emp = GetCODEMP(), col = GetCODCOL();
    const TPerAqui &per = *FPerAquis;
    const int anterior = IncReferencia(FReferencia, -1);
    const int dias = per.FDiasDireitoFerPeriodoAteFimSemPagas_Int;
    const TDateTime inicio = PrimeiroDiaMes(anterior);
    const TDateTime fim = inicio + (dias - 1);
    if (GetDATAADMCOL() > fim)
        return false;
    // Read once for the employee's periods that give as many days (kept until the next employee).
    TPeriodosAnteriores &lidos = FPeriodosAnteriores[fim.DateNumber()];
    if (!lidos.lista) {
        auto periodos = std::make_unique<TPeriodoAquisitivo>();
        periodos->FProvisao = true;
        periodos->Select_Colaboradores("BDCODEMP = " + std::to_string(emp), CondicaoDoColaborador(col), anterior, this);
        periodos->FDataPagFer = fim;
        const TListPerAqui *l = periodos->GetListaPerAquisProvisao(emp, col, fim, FDaoProvisoesComSaldo.get());
        lidos.periodos = std::move(periodos);
        lidos.lista = l;
    }
    const TListPerAqui &lista = *lidos.lista;
    for (int i = 0; i < lista.Count(); ++i) {
        if (lista.GetPerAquis(i).FPerAquiIni != per.FPerAquiIni)
            continue;
        prSimulado = lista.GetPerAquis(i);
        prSimulado.FColetivas = false;
        prSimulado.FDiasFerias_Dado = Currency::FromUnits(dias);
        prSimulado.FDiasAbono_Dado = Currency();
        prSimulado.FRefAbonoPec = 0;
        prSimulado.FCodFerias = 0;
        prSimulado.FDataIniGozo = inicio;
        prSimulado.FDataFimGozo = fim;
        CriaReferencias(prSimulado);
        TCalculo_Ferias &sim = SimulacaoDaPagina(inicio, fim);
        prSimulacao = &sim;
        // An employee the month's selection does not hold had no vacation to simulate.
        if (!sim.SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
            return false;
        sim.SimulaPrimeiraProvisao = true;
        sim.SetDataPagtoFerias(GetDataPagtoFerias());
        sim.CalculaAd13 = false;
        sim.SetPerAquis(prSimulado);
        sim.FRecalcula = true;
        // The simulation reads the registers of its own month.
        Conexao().SetContext("W_ANOMES", Variant(anterior));
        sim.Execute();
        return true;
    }
    return false;
}

TSomasProvisaoFerias TCalculo_ProvisaoFerias::SomaValoresVerbas(const TVerbasCalc *prVerbas) {
    TSomasProvisaoFerias s;
    TEmpCalc *emp = GetDAOEmp();
    const bool pis = emp && !emp->GetPercPIS().IsZero();
    for (int i = 0; prVerbas && i < prVerbas->Count(); ++i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        const std::string c = v.ClaVerNivel(0);
        const bool dobro = VerbaDobro(c);
        const auto soma = [dobro](Currency &total, Currency &totalDobro, Currency valor) {
            total += valor;
            if (dobro)
                totalDobro += valor;
        };
        if (VerbaDeFerias(c))
            soma(s.Ferias, s.FeriasDobro, v.GetSomaValor());
        if (VerbaDeUmTerco(c))
            soma(s.UmTerco, s.UmTercoDobro, v.GetSomaValor());
        if (VerbaDeAdicionais(c)) {
            soma(s.Adicionais, s.AdicionaisDobro, v.GetSomaValor());
            soma(s.AdicionaisInt, s.AdicionaisIntDobro, v.GetSomaValorInt());
        }
        if (VerbaDeMedias(c))
            soma(s.Medias, s.MediasDobro, v.GetSomaValor());
        if (VerbaDeOBases(c, v.GetTipoCodVer()))
            soma(s.OBases, s.OBasesDobro, v.wValor);
        if (v.GetTipoCodVer() != 0)
            continue;
        if (v.GetFGTSVer() == 2)
            s.BFGTS += v.wValor;
        if (v.GetINSSVer() == 2) {
            s.BINSS += v.wValor;
            if (pis)
                s.BPIS += v.wValor;
        }
    }
    return s;
}

TTaxasProvisaoFerias TCalculo_ProvisaoFerias::TaxasDoMes(int prRef) {
    TTaxasProvisaoFerias t;
    CarregaPercentualImpRef(prRef, t.PINSSEmp, t.PCNAEEmp, t.PTercEmp, t.PINSSEmpSemDesoneracao, t.PercPBM,
                            t.PercReoneracao);
    if (GetClasse() == ClasseSemEncargos)
        t.PINSSEmp = t.PCNAEEmp = t.PTercEmp = Currency();
    return t;
}

void TCalculo_ProvisaoFerias::CalculaPrimeiraLinha(TLinhaProvisaoFerias &l, Currency prFerias, Currency prUmTerco,
                                                   Currency prBaseFGTS, Currency prBaseINSS, Currency prBasePIS,
                                                   const TTaxasProvisaoFerias &t) {
    l.FFerias = prFerias;
    l.FUmTerco = prUmTerco;
    l.FFGTS = Encargo(prBaseFGTS, GetPercFGTS());
    l.FINSS = CalculaINSS(prBaseINSS, t.PINSSEmpSemDesoneracao, t.PercPBM, t.PercReoneracao);
    wValorAux2 = l.FINSS;
    l.FTERC_FPAS = Encargo(prBaseINSS, t.PTercEmp);
    l.FCNAE_RAT = Encargo(prBaseINSS, t.PCNAEEmp);
    l.FRATAPO = Encargo(prBaseINSS, GetPercRAT());
    if (GetClasse() != ClasseSemEncargos) {
        TEmpCalc *emp = GetDAOEmp();
        l.FPIS = emp ? Encargo(prBasePIS, emp->GetPercPIS()) : Currency();
    }
}

int TCalculo_ProvisaoFerias::GetRefPrimeiraProvisao() {
    const int empresa = GetCODEMP();
    auto it = FPrimeiraProvisaoGravada.find(empresa);
    if (it == FPrimeiraProvisaoGravada.end()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 pf.bdrefpfer from qrhf_emp_tprovisaoferias pf where pf.bdcodemp = ? order by "
                       "bdrefpfer",
                       {Variant(empresa)});
        const int gravada = q->IsEmpty() || q->FN("BDREFPFER").IsNull() ? 0 : q->FN("BDREFPFER").AsInteger();
        it = FPrimeiraProvisaoGravada.emplace(empresa, gravada).first;
    }
    const int mes = AnoMesDeTrabalho();
    return it->second == 0 ? mes : std::min(mes, it->second);
}

bool TCalculo_ProvisaoFerias::TinhaSaldoMesAnterior(TDateTime prIniPerAquis) {
    return FDaoProvisoesComSaldo && !FDaoProvisoesComSaldo->IsEmpty() &&
           FDaoProvisoesComSaldo->SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER",
                                            {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prIniPerAquis)});
}

Currency TCalculo_ProvisaoFerias::DiasPagoDoPeriodo() {
    const TPerAqui &per = *FPerAquis;
    if (per.FPerAquiIni.Referencia() > FReferencia) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select sum(FER.BDDIASFERFE) DIASFERIAS from QRH_EMP_TFERIASREF FER where FER.BDCODEMP = ? and "
                       "FER.BDCODCOL = ? and FER.BDINIPERAQUISFE = ? and FER.BDREFFE <= ?",
                       {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(per.FPerAquiIni), Variant(FReferencia)});
        return q->IsEmpty() || q->FN("DIASFERIAS").IsNull() ? Currency() : q->FN("DIASFERIAS").AsCurrency();
    }
    return Currency::FromUnits(per.FDiasDireitoFerPeriodoAteFimSemPagas_Int - per.FDiasDireitoFerPeriodoAteFim_Int);
}

int TCalculo_ProvisaoFerias::TemProvisaoFeriasAnterior(int prEmp, int prCol, int prRef) {
    if (!LeuSelecao() || GetCODEMP() != prEmp || GetCODCOL() != prCol)
        return TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(this, prEmp, prCol, prRef);
    // The latest earlier provision month of each employee of the page, read once for all of them (the
    // grouping rides on the reading's filter; "+ 0" keeps the month off the index by company and month, which
    // would read the earlier months of the whole company for each page). The run writes only its own month:
    // the answer holds.
    const TQueryResult &r = LeituraDaSelecao("QRHF_EMP_TPROVISAOFERIAS", "BDCODEMP, BDCODCOL, max(BDREFPFER)",
                                             "BDREFPFER + 0 < ? group by BDCODEMP, BDCODCOL", {Variant(prRef)}, "");
    const auto linhas = LinhasDoColaborador(r, prEmp, prCol);
    const int ultima = linhas.empty() || linhas.front()[2].IsNull() ? 0 : int(linhas.front()[2].AsInteger());
    return TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(this, prEmp, prCol, prRef, ultima);
}

int TCalculo_ProvisaoFerias::CategoriaESocial(int prEmp, int prCol, int prRef) {
    // The categories of the page's employees are read once for all of them: each one's latest by the month.
    if (LeuSelecao() && GetCODEMP() == prEmp && GetCODCOL() == prCol) {
        const TQueryResult &r =
            LeituraDaSelecao("QRHF_EMP_TCOLCON_FGTSGPS", "BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL",
                             "BDREFCOL <= ?", {Variant(prRef)}, "BDREFCOL desc");
        const auto linhas = LinhasDoColaborador(r, prEmp, prCol);
        return linhas.empty() || linhas.front()[3].IsNull() ? 0 : int(linhas.front()[3].AsInteger());
    }
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 G.BDCATEGORIAESOCIAL from QRHF_EMP_TCOLCON_FGTSGPS G where G.BDCODEMP = ? and "
                   "G.BDCODCOL = ? and G.BDREFCOL <= ? order by G.BDREFCOL desc",
                   {Variant(prEmp), Variant(prCol), Variant(prRef)});
    return q->IsEmpty() || q->FN("BDCATEGORIAESOCIAL").IsNull() ? 0 : q->FN("BDCATEGORIAESOCIAL").AsInteger();
}

void TCalculo_ProvisaoFerias::CalulaRateioProvisao() {
    RateiaLinhasProvisao(FDAOPrepFN.get(), GetCODEMP(), GetCODCOL(), *FDadosProvisaoFerias);
}

} // namespace folha
