// The road of one employee's 13th-salary provision, after the engine has simulated his whole 13th
// salary: the sums of the simulated items, the months of right this month and last month, the principal
// line with its charges, the worker's paid amounts, twelfth, adjustments and balance, the tax adjustment
// when last month's rates differ, the sharing by cost centre and the storage with its postings.
#include "payroll/vacation/uCalculo_Provisao13.h"

#include "engine/uIntCalc.h"
#include "payroll/vacation/uCalcProvisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uRateioProvisao13.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uPrepFNMGR.h"

#include <memory>

namespace folha {

namespace {

int Inteiro(Currency c) { return int(c.Raw() / Currency::Scale); }

Currency Cem() { return Currency::FromUnits(100); }

//! "1 mês" / "n meses".
std::string Meses(int n) { return std::to_string(n) + (n == 1 ? " mês" : " meses"); }

//! The observation of the header: the charges provisioned over months of maternity paid by the employer
//! and of work-accident leave.
std::string Observacao(int prMatEmp, int prAcidente) {
    if (prMatEmp == 0 && prAcidente == 0)
        return "";
    std::string t = "Provisionado impostos sobre ";
    if (prMatEmp != 0)
        t += Meses(prMatEmp) + " de maternidade empresa";
    if (prAcidente != 0) {
        if (prMatEmp != 0)
            t += " e ";
        t += Meses(prAcidente) + " de acidente de trabalho";
    }
    return t;
}

//! The months of right the interpreter counts at its current reference.
struct TContagem {
    int Trab = 0, MatEmp = 0, AciTrab = 0;
};
TContagem Conta(TIntCalc &ic) {
    return {Inteiro(ic.GetMeses13()), Inteiro(ic.GetMesesMatEmp13()), Inteiro(ic.GetMesesAciTrab13())};
}

//! The charge of a base at a rate, cut to the cent; raised by 0.01 when the charge of the run's total
//! base exceeds the run's cut charges with this one (the employees' charges then add up to the
//! company's).
Currency EncargoComCentavo(Currency prBase, Currency prPerc, Currency prBaseTotal, Currency prValTotal) {
    const Currency semCorte = prBase * prPerc / Cem();
    Currency valor = Corta(semCorte, 2);
    if (Corta((prBase + prBaseTotal) * prPerc / Cem(), 2) > Corta(semCorte + prValTotal, 2))
        valor += Currency::FromRaw(100);
    return valor;
}

} // namespace

TSomasProvisao13 TCalculo_Provisao13::SomaValoresVerbas(TVerbasCalc *prVerbas, bool prMatEmp) {
    TSomasProvisao13 s;
    const bool pis = !CarregaTaxas(GetCODEMP(), FReferencia).FPPIS.IsZero();
    for (int i = 0; prVerbas && i < prVerbas->Count(); ++i) {
        const TVerbaCalc *v = prVerbas->GetItem(i);
        const std::string n2 = v->ClaVerNivel(2), n3 = v->ClaVerNivel(3);
        // Maternity paid by the employer stays out of the 13th value and of the bases when the year has
        // months of it: its charges are provisioned apart.
        const bool maternidade = prMatEmp && v->ClaVer("5.001.1.3");
        if ((n2 == "5.001" || n2 == "5.010") && !v->ClaVer("5.001.8") && !maternidade)
            s.F13Salario += v->GetSomaValor();
        if (n3 == "5.001.1") {
            s.FAdicionais += v->GetSomaValor();
            s.FAdicionaisInt += v->GetSomaValorInt();
        }
        if (n3 == "5.001.2")
            s.FMedias += v->GetSomaValorInt().IsZero() ? v->GetSomaValor() : v->GetSomaValorInt();
        if (v->GetTipoCodVer() != 0)
            continue; // deductions do not lower the bases
        if (v->ClaVerNivel(4) == "5.001.0.1")
            s.FOutrasBases += v->wValor;
        if (maternidade)
            continue;
        if (v->GetFGTSVer() == 3)
            s.FBaseFGTS += v->wValor;
        if (v->GetINSSVer() == 3) {
            s.FBaseINSS += v->wValor;
            if (!v->GetBaseGPSVer())
                s.FVerbaForaGPS = true;
        }
        if (pis && v->GetPISVer())
            s.FBasePIS += v->wValor;
    }
    return s;
}

void TCalculo_Provisao13::CalculaPrimeiraLinha(TLinhaProvisao13 &l, const TSomasProvisao13 &s, const TTaxasProvisao13 &t,
                                               Currency &prBaseINSSN, Currency &prBaseINSSPBM) {
    l.FDTSalario = s.F13Salario;
    l.FFGTS = Corta(s.FBaseFGTS * GetPercFGTS() / Cem(), 2);

    // The INSS base split by the employee's months under the payroll-tax relief (never under DCTFWeb).
    Currency wBaseINSSN = s.FBaseINSS, wBaseINSSPBM;
    const TPropMesesPBMCol pbm = GetQtdMesesPBMColaborador(GetCODEMP(), GetCODCOL());
    if (pbm.FPBM > 0 && !t.FDCTFWEB && pbm.FTotal > 0) {
        wBaseINSSPBM = Arredonda(s.FBaseINSS / int64_t(pbm.FTotal) * int64_t(pbm.FPBM), 4);
        wBaseINSSN = s.FBaseINSS - wBaseINSSPBM;
    }
    prBaseINSSN = pbm.FPBM > 0 ? wBaseINSSN : Currency();
    prBaseINSSPBM = pbm.FPBM > 0 ? wBaseINSSPBM : Currency();

    if (t.FDCTFWEB) {
        l.FINSS = CalculaINSS(wBaseINSSN, t.FPINSSE, t.FPercPBM);
    } else {
        const auto inss = [&](Currency prN, Currency prPBM) {
            const Currency deducao = prPBM > Currency() ? Corta(prPBM * (t.FPINSSE - t.FPINSSEmp) / Cem(), 2) : Currency();
            return prN * t.FPINSSE / Cem() + prPBM * t.FPINSSE / Cem() - deducao;
        };
        const Currency semCorte = inss(wBaseINSSN, wBaseINSSPBM);
        l.FINSS = Corta(semCorte, 2);
        if (Corta(inss(FBaseINSSN + wBaseINSSN, FBaseINSSPBM + wBaseINSSPBM), 2) > Corta(semCorte + FValINSS, 2))
            l.FINSS += Currency::FromRaw(100);
    }
    // The other contributions fall on the whole INSS base.
    l.FTERC_FPAS = EncargoComCentavo(s.FBaseINSS, t.FPTercEmp, FBaseTerc, FValTerc);
    l.FCNAE_RAT = EncargoComCentavo(s.FBaseINSS, t.FPCNAEEmp, FBaseRAT, FValRAT);
    l.FRATAPO = EncargoComCentavo(s.FBaseINSS, t.FPRATApo, FBaseRATAPO, FValRATAPO);
    l.FPIS = Corta(s.FBasePIS * t.FPPIS / Cem(), 2);
}

void TCalculo_Provisao13::pCalculaProvisao13() {
    TIntCalc *ic = GetIntCalc();
    if (!ic || !FDadosProvisao13)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    const std::string nome = GetNOMCOL();
    const TCategoriaInconsistencia cat{"Empresa: " + std::to_string(emp), "Colaborador: " + std::to_string(col)};
    // 1. The month the provision is stored under.
    const int wAnoMesAtual = AnoMesDeTrabalho();

    // 2. Green-and-yellow and intermittent contracts have no provision.
    const int categoria = CategoriaESocial(emp, col, wAnoMesAtual);
    if (categoria == 107 || categoria == 108 || categoria == 111) {
        if (FInconsistencias)
            FInconsistencias->Add_Informativo(
                "Empresa: " + std::to_string(emp) + ". Colaborador: " + std::to_string(col) + " - " + nome +
                    (categoria == 111
                         ? ". Para a categoria eSocial 111 (Intermitente) não é realizado a apuração da provisão de 13º "
                           "salário."
                         : ". Para as categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é "
                           "realizado a apuração da provisão de 13º salário."),
                cat);
        return;
    }

    // 3. The previous month must have been provisioned.
    switch (FProvisoesAnteriores.Tem(emp, col, wAnoMesAtual)) {
    case 1:
        if (FInconsistencias)
            FInconsistencias->Add_Erro("A apuração da provisão de 13º salário da competência anterior não foi "
                                       "realizada. Empresa: " +
                                           std::to_string(emp) + ". Colaborador: " + std::to_string(col),
                                       cat);
        return;
    case 2:
        if (FInconsistencias)
            FInconsistencias->Add_Informativo("Folha complementar de rescisão sendo paga dentro da competência de "
                                              "apuração. Empresa: " +
                                                  std::to_string(emp) + ". Colaborador: " + std::to_string(col),
                                              cat);
        break;
    default:
        break;
    }

    // 4. The worker of the employee.
    TCalcProvisao13 w;
    std::unique_ptr<TSQLMGR> gps(TSQLMGR::CreateMgr(nullptr));
    w.FDaoCalculoProvisao = this;
    w.FDtTrans = TDateTime();
    w.FReferencia = wAnoMesAtual;
    w.FDAO13Soma = FDAO13Soma.get();
    w.FDAO13Pago = FDAO13Pago.get();
    w.FDAOPrepFN = FDAOPrepFN.get();
    w.FDAOTransEntrada = FDAOTransEntrada;
    w.FDAOAd13Salario = FAd13SalarioAno.get();
    w.FDAOAd13SalarioSit = FDAOAd13SalarioSit.get();
    w.FDAO13Salario = F13SalarioAno.get();
    w.FDAO13SalarioSit = FDAO13SalarioSit.get();
    w.FDAOAd13FichaRais = FAd13FichaRaisAno.get();
    w.FDAOGPSIND = FDAOGPSIND;
    w.FDAOPISIND = FDAOPISIND;
    w.FDAOGPS = gps.get();
    w.FDAORescisaoProv = FDAORescisaoProv;
    w.FDAORescisaoSemCalc = FDAORescisaoSemCalc;
    w.FDAOEmp = GetDAOEmp();
    w.FCodEmp = emp;
    w.FCodCol = col;
    w.FDadosProvisao13 = FDadosProvisao13.get();
    w.FAnoCalc = FReferencia / 100;
    w.FPercRATAposent = GetPercRAT().ToDouble();
    w.FCalcAcertoPagamento = false;
    w.FCalcAcPgtoSemCalcResc = false;
    w.FGPSVerbaMaternidade = true;
    w.FBaseINSSNTotal = FBaseINSSN;
    w.FBaseINSSPBMTotal = FBaseINSSPBM;
    w.FValINSSTotal = FValINSS;
    w.FBaseTercTotal = FBaseTerc;
    w.FValTercTotal = FValTerc;
    w.FBaseRATTotal = FBaseRAT;
    w.FValRATTotal = FValRAT;
    w.FBaseRATAPOTotal = FBaseRATAPO;
    w.FValRATAPOTotal = FValRATAPO;
    // 22. Whatever the road, the run's totals come back from the worker.
    struct Devolve {
        TCalculo_Provisao13 &c;
        TCalcProvisao13 &w;
        ~Devolve() {
            c.SetDadosBases(w.FBaseINSSNTotal, w.FBaseINSSPBMTotal, w.FValINSSTotal, w.FBaseTercTotal,
                            w.FValTercTotal, w.FBaseRATTotal, w.FValRATTotal, w.FBaseRATAPOTotal, w.FValRATAPOTotal);
        }
    } devolve{*this, w};

    // 5. Months of the whole simulated year (with employer-paid maternity).
    const int meses13 = Inteiro(ic->GetMeses13()), matEmp13 = Inteiro(ic->GetMesesMatEmp13());
    const int wPropMeses13 = meses13 + matEmp13;
    // 6. The simulated items.
    TSomasProvisao13 somas = SomaValoresVerbas(FVerbas, matEmp13 > 0);
    if (somas.FVerbaForaGPS)
        w.FGPSVerbaMaternidade = false;

    // 7. Nothing to provide for: a zeroed month.
    if (somas.F13Salario + somas.FAdicionais + somas.FMedias + somas.FOutrasBases <= Currency()) {
        if (FInconsistencias) {
            std::string nomeEmp;
            if (TEmpCalc *e = GetDAOEmp(); e && e->SearchKeyRefEmp(emp) && e->FindField("BDNOMEMP") >= 0)
                nomeEmp = e->FN("BDNOMEMP").AsString();
            if (nomeEmp.empty()) {
                TSQLMGR::Emprestimo q;
                q->CommandText("select BDNOMEMP from TEMPRESAS where BDCODEMP = ?", {Variant(emp)});
                if (!q->IsEmpty())
                    nomeEmp = q->FN("BDNOMEMP").AsString();
            }
            FInconsistencias->Add_Atencao("Colaborador " + std::to_string(col) + "-" + nome + " da empresa " +
                                              std::to_string(emp) + "-" + nomeEmp +
                                              " com os valores de provisão zerados.",
                                          cat);
        }
        FDAOGravacao->PostProvisaoZerada(emp, col, FReferencia);
        return;
    }

    // 8. From here the months are counted up to the month, not to December.
    ic->FSelectAux = false;
    const int wM13 = wPropMeses13;
    ic->FIntegral = false;
    FTipoProporcAd13 = TProporcAd13::pa13_AteMesAtual;
    ic->IniciaVariaveis();
    // The next employee's averages are read before his interpreter starts: the 13th salary's own count
    // comes back as soon as this one ends.
    struct Restaura {
        TCalculo_Provisao13 &c;
        ~Restaura() { c.FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro; }
    } restaura{*this};

    // 9. Last month's months of right (none in January).
    TProporcionalideProvisao wPropMesAnt;
    if (FReferencia % 100 != 1) {
        ic->SetReferencia(IncReferencia(FReferencia, -1));
        const TContagem c = Conta(*ic);
        wPropMesAnt.FPropSalario = wPropMesAnt.FPropPIS = c.Trab;
        wPropMesAnt.FPropInss = c.Trab + (w.FGPSVerbaMaternidade ? c.MatEmp : 0);
        wPropMesAnt.FPropFGTS = c.MatEmp + c.Trab + c.AciTrab;
    }

    // 10. An employee dismissed before the month is counted at his termination and adds no twelfth.
    ic->SetReferencia(FReferencia);
    bool wZerar1_12Avos = false;
    const TDateTime rescisao = DataRescisaoDoColaborador();
    if (!rescisao.IsNull() && rescisao.Referencia() < wAnoMesAtual) {
        ic->SetReferencia(rescisao.Referencia());
        wZerar1_12Avos = true;
    }
    // 11. This month's months of right.
    TProporcionalideProvisao wPropMes;
    const TContagem c = Conta(*ic);
    wPropMes.FPropSalario = wPropMes.FPropPIS = c.Trab;
    wPropMes.FPropInss = c.Trab + (w.FGPSVerbaMaternidade ? c.MatEmp : 0);
    wPropMes.FPropFGTS = c.Trab + c.AciTrab + c.MatEmp;
    ic->SetReferencia(FReferencia);

    // 12. The header.
    TDadosProvisao13 &d = *FDadosProvisao13;
    d.Clear();
    d.FObservacao = Observacao(c.MatEmp, c.AciTrab);
    d.FEmpresa = emp;
    d.FColaborador = col;
    d.FNomeCol = nome;
    d.FReferencia = wAnoMesAtual;
    d.F13Salario = somas.F13Salario;
    d.FAdicionais = somas.FAdicionais;
    d.FAdicionaisInt = somas.FAdicionaisInt;
    d.FMedias = somas.FMedias;
    d.FOutrasBases = somas.FOutrasBases;
    d.FSalBase = SomaVerbasSalarioIntegral(ic);
    d.FBaseFGTS = somas.FBaseFGTS;
    d.FBaseINSS = somas.FBaseINSS;
    d.FBasePIS = somas.FBasePIS;
    d.FDemitido = ic->ResMes();
    d.FPlanoCC = GetPlanoCentrosDeCustos();
    d.FCodTPCC = 0;
    d.FPorTomador = false;

    // 13. The rates of the month.
    const TTaxasProvisao13 taxas = CarregaTaxas(emp, FReferencia);

    // 14. The principal: the whole simulated 13th salary and its charges, scaled to the months of right.
    TLinhaProvisao13 *principal = d.Add(TTipoProvisao13::tp13Principal);
    w.FL13Princ = principal;
    Currency baseN, basePBM;
    CalculaPrimeiraLinha(*principal, somas, taxas, baseN, basePBM);
    if (!baseN.IsZero() || !basePBM.IsZero()) {
        w.FBaseINSSN = baseN;
        w.FBaseINSSPBM = basePBM;
    }
    TLinhaProvisao13 wL13AcPP(TTipoProvisao13::tp13Acerto);
    const int primeira = PrimeiraProvisao(emp);
    w.FRefPrimeiraProvisao = primeira != 0 && primeira <= FReferencia ? primeira : FReferencia;
    if (!ChegouPorTransferencia(emp, col) && w.FRefPrimeiraProvisao == wAnoMesAtual &&
        GetDATAADMCOL().Referencia() < wAnoMesAtual)
        SimulaMesAnterior(*principal, wL13AcPP, wPropMesAnt, wM13, taxas);
    principal->Proporcionalidade(wM13, wPropMes.FPropSalario, wPropMes.FPropInss, wPropMes.FPropFGTS,
                                 wPropMes.FPropPIS);
    d.FProporc = wPropMes.FPropSalario;

    // 15. What was paid, then the month's twelfth.
    w.FL13Pago = d.Add(TTipoProvisao13::tp13Pago);
    w.FL13PagoMes = d.Add(TTipoProvisao13::tp13PagoMes);
    w.FL13AcertoPagto = d.Add(TTipoProvisao13::tp13AcertoPagto);
    w.FL13AcTransf = d.Add(TTipoProvisao13::tp13AcertoTransf);
    w.FL13AcPgTransf = d.Add(TTipoProvisao13::tp13AcertoPagtoTransf);
    w.FL13AcTransfEmp = d.Add(TTipoProvisao13::tp13AcertoTransfEmp);
    w.FL13AcPgTransfEmp = d.Add(TTipoProvisao13::tp13AcertoPagtoTransfEmp);
    const int matriz = CodMatriz(emp);
    {
        Currency pbmAnt, reoneracao, semDesoneracao;
        w.FPINSSE = CalcPercInssPBM(matriz, taxas.FPINSSE, true, true, false, false, pbmAnt, reoneracao,
                                    semDesoneracao)
                        .ToDouble();
        w.FPercPBMAnt = pbmAnt;
    }
    w.FPINSSEmp = taxas.FPINSSEmp.ToDouble();
    w.FPINSSEmpOriginal = taxas.FPINSSE.ToDouble();
    w.FPTercEmp = taxas.FPTercEmp.ToDouble();
    w.FPCNAEEmp = taxas.FPCNAEEmp.ToDouble();
    w.FDCTFWEB = taxas.FDCTFWEB;
    w.FPercPBM = taxas.FPercPBM;
    int prop = wPropMes.FPropSalario;
    w.pPagoRescisao(prop, rescisao);
    Currency wValAd13;
    w.pPagoMesAd13(false, Currency(), wValAd13);
    w.pPagoMes13(false, Currency(), wValAd13);
    w.AjustaPagoNaComplementar(FAnoMesAtual > 0);
    TLinhaProvisao13 *avos = d.Add(TTipoProvisao13::tp13_1_12Avos);
    w.FL13112 = avos;
    w.pCalculo112Avos(wPropMes.FPropSalario, wPropMes.FPropInss, wPropMes.FPropFGTS, wPropMes.FPropPIS);
    // A month adds a twelfth only for the bases whose months of right grew.
    if (wZerar1_12Avos) {
        for (const char *p : wArrayProperty)
            ValorProvisao13(*avos, p) = Currency();
    } else {
        if (wPropMes.FPropSalario == wPropMesAnt.FPropSalario)
            avos->FDTSalario = Currency();
        if (wPropMes.FPropFGTS == wPropMesAnt.FPropFGTS)
            avos->FFGTS = Currency();
        if (wPropMes.FPropInss == wPropMesAnt.FPropInss)
            avos->FINSS = avos->FTERC_FPAS = avos->FCNAE_RAT = avos->FRATAPO = Currency();
        if (wPropMes.FPropPIS == wPropMesAnt.FPropPIS)
            avos->FPIS = Currency();
    }

    // 16. The adjustments, the rate adjustment first when last month's rates were others.
    w.FL13Acerto = d.Add(TTipoProvisao13::tp13Acerto);
    w.FL13AcertoTributacao = d.Add(TTipoProvisao13::tp13AcertoTributacao);
    TLinhaProvisao13 wL13112AvosAnt(TTipoProvisao13::tp13_1_12Avos);
    const bool demitidoAntes = !rescisao.IsNull() && rescisao.Referencia() < FReferencia;
    if (w.FRefPrimeiraProvisao != FReferencia && FReferencia % 100 != 1 && !demitidoAntes &&
        (wPropMesAnt.FPropInss != 0 || wPropMesAnt.FPropFGTS != 0 || wPropMesAnt.FPropPIS != 0))
        AcertoTributacao(w, taxas, somas, wM13, wPropMes, wL13112AvosAnt);
    w.pCalculoAcerto(false, FAnoMesAtual > 0, &wL13112AvosAnt, &wL13AcPP);
    w.pCalculoAcertoPagamento(false, FAnoMesAtual > 0);

    // 17. The balance.
    w.FL13Saldo = d.Add(TTipoProvisao13::tp13Saldo);
    w.pCalculaSaldo();

    // 18. The lines shared among the cost centres of the month.
    CalulaRateioProvisao();
    // 19.
    FDAOGravacao->FInconsistencias = FInconsistencias;
    // 20. The header's bases brought to a whole year.
    if (wPropMeses13 != 12) {
        for (Currency *b : {&d.FBaseINSS, &d.FBaseFGTS, &d.FBasePIS, &d.FOutrasBases}) {
            *b = wPropMeses13 == 0 ? Currency() : Arredonda(*b / int64_t(wPropMeses13) * int64_t(12), 4);
            if (*b > Currency())
                *b += Currency::FromRaw(100);
        }
    }
    // 21. Stored and posted when the postings balance, in place of what the month held.
    GravaProvisao(d);
}

void TCalculo_Provisao13::AcertoTributacao(TCalcProvisao13 &w, const TTaxasProvisao13 &prTaxas,
                                           const TSomasProvisao13 &prSomas, int prM13,
                                           const TProporcionalideProvisao &prPropMes,
                                           TLinhaProvisao13 &prL13112AvosAnt) {
    const TTaxasProvisao13 ant = CarregaTaxas(GetCODEMP(), IncReferencia(FReferencia, -1));
    TLinhaProvisao13 &l = *w.FL13AcertoTributacao;
    l.FAcertoTributacaoINSS = prTaxas.FPINSSEmp != ant.FPINSSEmp;
    if (l.FAcertoTributacaoINSS)
        l.FINSS = CalculaINSS(prSomas.FBaseINSS, ant.FPINSSE, ant.FPercPBM);
    l.FAcertoTributacaoTERC_FPAS = prTaxas.FPTercEmp != ant.FPTercEmp;
    if (l.FAcertoTributacaoTERC_FPAS)
        l.FTERC_FPAS = Corta(prSomas.FBaseINSS * ant.FPTercEmp / Cem(), 2);
    l.FAcertoTributacaoCNAE_RAT = prTaxas.FPCNAEEmp != ant.FPCNAEEmp;
    if (l.FAcertoTributacaoCNAE_RAT)
        l.FCNAE_RAT = Corta(prSomas.FBaseINSS * ant.FPCNAEEmp / Cem(), 2);
    l.Proporcionalidade(prM13, prPropMes.FPropSalario, prPropMes.FPropInss, prPropMes.FPropFGTS, prPropMes.FPropPIS);
    // The month's twelfth at last month's rates.
    TLinhaProvisao13 *principal = w.FL13Princ, *avos = w.FL13112;
    w.FL13Princ = &l;
    w.FL13112 = &prL13112AvosAnt;
    w.pCalculo112Avos(prPropMes.FPropSalario, prPropMes.FPropInss, prPropMes.FPropFGTS, prPropMes.FPropPIS);
    w.FL13Princ = principal;
    w.FL13112 = avos;
}

TCalculo_13Salario &TCalculo_Provisao13::SimulacaoDaPagina() {
    if (FSimulacao)
        return *FSimulacao;
    const int anterior = IncReferencia(FReferencia, -1);
    if (!FInconsistenciasSimulacao)
        FInconsistenciasSimulacao = std::make_unique<TInconsistencias_JOV>();
    std::unique_ptr<TCalculo_13Salario> sim(TCalculo::Create<TCalculo_13Salario>(Owner()));
    sim->SetInconsistencia(FInconsistenciasSimulacao.get());
    TParCalculo filtro;
    sim->Select_Calc(Owner(), anterior, FCondEmp, FCondCol, nullptr, filtro, PrimeiroDiaMes(anterior),
                     UltimoDiaMes(anterior));
    sim->FRecalcula = true;
    FSimulacao = std::move(sim);
    return *FSimulacao;
}

void TCalculo_Provisao13::LiberaSimulacao() {
    if (!FSimulacao)
        return;
    FSimulacao->FreeCalc();
    // The simulation's interpreter belongs to the run's owner: freed here, or every page's would stay in
    // memory until the run ends.
    delete FSimulacao->GetIntCalc();
    FSimulacao.reset();
}

void TCalculo_Provisao13::EncerraSimulado() {
    if (FSimulacao) {
        FSimulacao->RollbackCalculo();
        FSimulacao->PrepareGravacao();
    }
    if (FInconsistenciasSimulacao)
        FInconsistenciasSimulacao->Clear();
    Conexao().SetContext("W_ANOMES", Variant(FReferencia));
}

void TCalculo_Provisao13::SimulaMesAnterior(TLinhaProvisao13 &prPrincipal, TLinhaProvisao13 &prAcerto,
                                            const TProporcionalideProvisao &prPropMesAnt, int prM13,
                                            const TTaxasProvisao13 &prTaxas) {
    // Both principals are scaled to last month's months of right: with none of them (January, or an
    // employee with no month yet) the adjustment is nothing whatever last month's 13th salary, and that
    // month is not simulated.
    if (prM13 == 0 || (prPropMesAnt.FPropSalario == 0 && prPropMesAnt.FPropInss == 0 && prPropMesAnt.FPropFGTS == 0 &&
                       prPropMesAnt.FPropPIS == 0)) {
        for (const char *p : wArrayProperty)
            ValorProvisao13(prAcerto, p) = Currency();
        return;
    }
    const int emp = GetCODEMP(), col = GetCODCOL();
    const int anterior = IncReferencia(FReferencia, -1);
    TLinhaProvisao13 principalAnt(TTipoProvisao13::tp13Principal);
    try {
        TCalculo_13Salario &sim = SimulacaoDaPagina();
        // An employee the month before did not select has no principal then.
        if (sim.SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
            // The simulation reads the registers of its own month.
            Conexao().SetContext("W_ANOMES", Variant(anterior));
            sim.Execute();
            TIntCalc *icAnt = sim.GetIntCalc();
            const bool matEmp = icAnt && !icAnt->GetMesesMatEmp13().IsZero();
            const TSomasProvisao13 s = SomaValoresVerbas(sim.FVerbas, matEmp);
            Currency n, p;
            CalculaPrimeiraLinha(principalAnt, s, prTaxas, n, p);
        }
    } catch (...) {
        EncerraSimulado();
        throw;
    }
    EncerraSimulado();
    TLinhaProvisao13 atual(TTipoProvisao13::tp13Principal);
    prPrincipal.Assign(atual);
    for (TLinhaProvisao13 *l : {&atual, &principalAnt})
        l->Proporcionalidade(prM13, prPropMesAnt.FPropSalario, prPropMesAnt.FPropInss, prPropMesAnt.FPropFGTS,
                             prPropMesAnt.FPropPIS);
    atual.Sub(principalAnt);
    for (const char *p : wArrayProperty)
        ValorProvisao13(prAcerto, p) = ValorProvisao13(atual, p);
}

} // namespace folha
