// The income tax of a grouped complementary payment. It is computed once over the months summed into the
// grouped interpreter and then apportioned back to every stored payroll of the months (employee-level
// payrolls and per-taker shares alike) by its share of the IR base: each share is rounded to cents and the
// last payroll takes what the others left, so the parts add up to the whole. The IR detail rows record how
// each payroll's part was reached. The alimony is apportioned the same way (uCalculo_FolhaComplementarAgrupadoPensao).
#include "engine/uIntCalc.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupadoIRApoio.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEPDBMGR.h"
#include "payroll/complementary/uQRHF_EMP_TVERBAFCT_DETDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"
#include <string>
#include <vector>

#include <string>
#include <vector>

namespace folha {

using agrupado_ir::I;

// --- the IR kind of a payroll --------------------------------------------------------------------------------

TTipoCalculoIR TCalculo_FolhaComplementarAgrupado::TipoCalculoIR(TCalculo_FolhaComplementar *prCalc) {
    return TipoCalculoIRCDS(prCalc->RefFolhaNormal(), prCalc->DataPagFolhaComp());
}

TTipoCalculoIR TCalculo_FolhaComplementarAgrupado::TipoCalculoIRCDS(int prRefFN, TDateTime prDataPag) {
    const int ano_pagamento = prDataPag.IsNull() ? 0 : prDataPag.YYYYMMDD() / 10000;
    // Income of an earlier year is accumulated income unless the payroll stored for the month was taxed as
    // income of the year.
    if (ano_pagamento != prRefFN / 100 && FTipoFolhaSalva != 0)
        return TTipoCalculoIR::tcirRRA;
    return TTipoCalculoIR::tcirNormal;
}

// --- sums of IR-incident items --------------------------------------------------------------------------------

namespace agrupado_ir {

Currency SomaGrid(const TListaVerbasGrid *prLista, TVerbaIncidencia prIncidencia, bool prSemDeducoes) {
    Currency soma;
    if (!prLista)
        return soma;
    for (int i = 0; i < prLista->Count(); ++i) {
        const TVerbaGrid &v = *prLista->Get(i);
        if (v.FIncidIR != prIncidencia)
            continue;
        const bool desconto = v.FTipoCodVerba == TVerbaProvDesc::vpdDesconto ||
                              v.FTipoCodVerba == TVerbaProvDesc::vpdOutrosDescontos;
        // With the simplified discount the legal deductions of the year's months do not lower the base.
        if (prSemDeducoes && v.FTipoCodVerba == TVerbaProvDesc::vpdDesconto && v.FRRA != 1)
            continue;
        const Currency valor = Currency::FromDouble(v.FValorVerba);
        if (!desconto)
            soma += valor;
        else if (!(v.FEstrangeiroNaoResidente && ClassificacaoIncidenciaIR(v.ClaVerNivel(4))))
            soma -= valor;
    }
    return soma;
}

} // namespace agrupado_ir

Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIRN(bool prUsaDescontoSimplificado) {
    return agrupado_ir::SomaGrid(FListaVerbasGridPorCompetencia.get(), TVerbaIncidencia::viFolha_Normal,
                                 prUsaDescontoSimplificado);
}

Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIR13(int prDescSimp) {
    return agrupado_ir::SomaGrid(FListaVerbasGridPorCompetencia.get(), TVerbaIncidencia::vi13_Salario,
                                 prDescSimp == 1);
}

Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIRNCDS(TVerbasCalc *prListaVerbas,
                                                              bool prUsaDescontoSimplificado) {
    Currency soma;
    if (!prListaVerbas)
        return soma;
    for (const auto &v : *prListaVerbas)
        if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal &&
            !(prUsaDescontoSimplificado && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
            soma += v->GetSomaValor();
    return soma;
}

// The grouped interpreter works on the items summed over the months, whatever lists it was handed before.
void TCalculo_FolhaComplementarAgrupado::UsaListasNoInterpretador(TIntCalc &prIntCalc) {
    prIntCalc.SetVerbasCalc(FVerbas);
    prIntCalc.SetVerbasEspeciais(FVerbasEspeciais);
}

// --- the IR over the sum ---------------------------------------------------------------------------------------

TVerbaCalc *TCalculo_FolhaComplementarAgrupado::CriaVerbaZerada(int prCodVer) {
    if (prCodVer <= 0 || !FVerbas)
        return nullptr;
    TVerbaCalc *v = FVerbas->AddVerba(prCodVer, Currency(), Currency(), Currency(), Currency(), Currency(),
                                      TOrVerba::tovNenhum, "");
    v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
    v->wDescFormRefAux = v->GetFormRefAuxVer();
    v->wDescFormRef = v->GetFormRefVer();
    v->wDescFormVal = v->GetFormValVer();
    v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
    return v;
}

void TCalculo_FolhaComplementarAgrupado::CalculaIR(TTipoCalculoIR prTipoCalculoIR) {
    TIntCalc *ic = GetIntCalc();
    if (!ic || !FVerbas)
        return;
    const bool normal = prTipoCalculoIR == TTipoCalculoIR::tcirNormal;
    UsaListasNoInterpretador(*ic);
    if (normal && FParserAgrupado) {
        FParserAgrupado->FDepIrCalcN = ic->GetDepIrCalcN();
        FParserAgrupado->FDepIrCalc13 = ic->GetDepIrCalc13();
        FParserAgrupado->FDepIrCalcFe = ic->GetDepIrCalcFe();
    }
    // The IR of accumulated income is taxed over the months it covers.
    ic->FCalculandoRRA = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;

    auto calcula = [&](int prCodigo, bool prCriaSeFaltar) -> bool {
        TVerbaCalc *v = prCodigo > 0 ? FVerbas->GetVerba(prCodigo) : nullptr;
        if (!v && prCriaSeFaltar)
            v = CriaVerbaZerada(prCodigo);
        if (!v)
            return false;
        v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = false;
        ic->CalculaVerba(v, 0, false, false);
        return true;
    };
    if (calcula(GetVerbaIrNormal(), true) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalcN = ic->GetDepIrCalcN();
    if (calcula(GetVerbaIr13(), false) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalc13 = ic->GetDepIrCalc13();
    if (calcula(GetVerbaIrFerias(), true) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalcFe = ic->GetDepIrCalcFe();
    RateioIRCDS(prTipoCalculoIR);
}

// --- apportionment of the IR -------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::RateioIRCDS(TTipoCalculoIR prTipoCalculoIR) {
    using namespace agrupado_ir;
    TIntCalc *ic = GetIntCalc();
    if (!ic || !FCalculoAgrupado || !FListaCalculosSomados || !FListaCacheInfoCalc || !FVerbas)
        return;
    const bool rra = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;
    const bool normal = prTipoCalculoIR == TTipoCalculoIR::tcirNormal;
    TFolhaComplementarMGR &cab = FCalculoAgrupado->DAOFolhaCompGravacao();
    auto *rateio = dynamic_cast<TRateioFolhaTomadorComplementar *>(FCalculoAgrupado->FRateio.get());
    TFolhaComplementarTomadorMGR *tom = rateio ? rateio->FFolhaCompTomadorGrava.get() : nullptr;
    TDAOFactory &det_ir = agrupado_ir::DetalhamentoIR(*FCalculoAgrupado);

    FGravouBasesAnteriores = false;
    FDadosIRDetalhamento = std::make_unique<TDadosIRDetalhamento>();
    bool simplificado = false;
    Currency acumulado_outras_bases;
    const int cod_ir = GetVerbaIrNormal(), cod_ir13 = GetVerbaIr13(), cod_irfe = GetVerbaIrFerias();
    TVerbaCalc *verba_ir = cod_ir > 0 ? FVerbas->GetVerba(cod_ir) : nullptr;
    TVerbaCalc *verba_ir13 = cod_ir13 > 0 ? FVerbas->GetVerba(cod_ir13) : nullptr;
    TVerbaCalc *verba_irfe = cod_irfe > 0 ? FVerbas->GetVerba(cod_irfe) : nullptr;
    const TResultIr &res_fn = ic->FValoreIRCalculadosFN;
    const TResultIr &res_13 = ic->FValoreIRCalculados13;
    const TResultIr &res_fe = ic->FValoreIRCalculadosFER;

    std::vector<TFolhaSomada> folhas;
    for (const std::string &linha : *FListaCalculosSomados)
        folhas.push_back(Separa(linha));
    const int n = int(folhas.size());
    if (n == 0)
        return;
    auto cache_de = [&](const TFolhaSomada &f) { return FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem); };

    // Base totals of the kind over the summed payrolls.
    Currency base_total;
    for (const TFolhaSomada &f : folhas) {
        const TCacheInfoCalculo *c = cache_de(f);
        if (!c)
            continue;
        if (normal && c->FSomaVerbasIRN > Currency()) {
            if (c->FEstrangeiroNaoResidente)
                base_total += c->FSomaVerbasIRN + c->FIntCalc_ValINSS;
            else {
                base_total += c->FSomaVerbasIRN;
                if (res_fn.TipoDed == 0 && c->FIntCalc_TipoDeducao == 1)
                    base_total -= c->FIntCalc_ValINSS;
            }
        } else if (rra && (c->FSomaVerbasIRN > Currency() || c->FSomaVerbasIR13 > Currency()))
            base_total += c->FSomaVerbasIRN + c->FSomaVerbasIR13;
    }

    // The legal deduction of the kind: the simplified discount or the dependants, shared evenly.
    Currency deducao;
    if (normal) {
        if (res_fn.TipoDed != 0) {
            deducao = res_fn.ValDSimpl;
            simplificado = true;
        } else {
            deducao = res_fn.ValDepIR;
            const TCacheInfoCalculo *ultimo = cache_de(folhas.back());
            if (!(ultimo && ultimo->FEstrangeiroNaoResidente))
                base_total -= deducao;
        }
    }
    Currency deducao_resto = deducao;
    const Currency deducao13 = normal && res_13.TipoDed != 0 ? res_13.ValDSimpl : res_13.ValDepIR;
    const Currency deducao_parte = MulDiv(deducao, Currency::FromUnits(1), Currency::FromUnits(n), 2);

    const Currency ir_total = verba_ir ? verba_ir->wValor : Currency();
    Currency ir_resto = ir_total;
    if (!verba_ir)
        base_total = Currency();
    const Currency ir13_total = verba_ir13 ? verba_ir13->wValor : Currency();
    Currency ir13_resto = ir13_total;
    const Currency base13_total = TCalculo_FolhaComplementar::SomaVerbasIR13();
    const Currency irfe_total = verba_irfe ? verba_irfe->wValor : Currency();
    Currency irfe_resto = irfe_total;
    const Currency basefe_total = verba_irfe ? ic->GetBaseIRFe() : Currency();
    const Currency meses_rra = Currency::FromUnits(ic->FMesesRRA);

    TGravacaoFolha g_cab{&cab, cab.FDAOVerbaFC, cab.FDAODetVerba, cab.FDAODepPensao, false};
    TGravacaoFolha g_tom;
    if (tom)
        g_tom = TGravacaoFolha{tom, tom->FDAOVerbaFCTom, tom->FDAODetVerbaTom, tom->FDAODepPensaoTom, true};

    // The IR detail object of a payroll: identity and period.
    auto prepara_detalhe = [&](const TGravacaoFolha &g, const TFolhaSomada &f) {
        TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
        d.BDCODEMP = f.Emp;
        d.BDCODCOL = f.Col;
        d.BDTIPOCALC = 1;
        d.BDREFFIM = GetRefCalcFim();
        if (FCodigoAcConv > 0)
            d.BDCODACD = FCodigoAcConv;
        d.BDREFERENCIA = f.RefFC;
        d.BDREFINIPEREFEITO = g.Cabecalho->FN("BDREFFNINI").AsInteger();
        d.BDORDEM = f.Ordem;
    };

    // The detail row of a taker share's IR item: its place among the item's detail rows of the month and
    // the taker allocation it belongs to.
    auto pCriaDet = [&](TDAOFactory &prDet, const TFolhaSomada &f, const TCacheInfoVerba &ci, TDAOFactory &prVerba) {
        int item = 0;
        if (prDet.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDCODVER", {I(f.Emp), I(f.Col), I(f.Ref), I(ci.FVerba)}))
            item = prDet.RecordCount() - prDet.GetRecNo() + 1;
        const TParcelaTomador *alocacao = nullptr;
        if (rateio)
            for (const TParcelaTomador &p : rateio->Parcelas())
                if (p.Ordem == f.Ordem) {
                    alocacao = &p;
                    break;
                }
        // The allocation's entry date (bdDATAENTRADA of its taker row).
        const TDateTime entrada = alocacao ? alocacao->DataEntrada : TDateTime();
        prDet.Append();
        prDet.FN("BDREFTOMADOR") = I(f.Ref);
        prDet.FN("BDDETALHEFCTD") = " Alocação iniciada em " + (entrada.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", entrada)) +
                                    " no Centro/tomador: " + (alocacao ? alocacao->NomeCentro : std::string());
        prDet.FN("BDORDEM") = I(f.Ordem);
        prDet.FN("BDCODEMP") = I(f.Emp);
        prDet.FN("BDCODCOL") = I(f.Col);
        prDet.FN("BDREFFC") = I(f.RefFC);
        prDet.FN("BDCODVER") = I(ci.FVerba);
        prDet.FN("BDITEMFCTD") = I(item);
        prDet.FN("BDREFVFCTD") = prVerba.FN("BDREFVFC").AsCurrency();
        prDet.FN("BDREFAUXVFCTD") = prVerba.FN("BDREFAUXVFC").AsCurrency();
        prDet.FN("BDVALVFCTD") = prVerba.FN("BDVALVFC").AsCurrency();
        prDet.FN("BDIGNREFVFCTD") = Texto(ci.FIgFormRef);
        prDet.FN("BDIGNVALVFCTD") = Texto(ci.FIgFormVal);
        prDet.FN("BDIGNREFAVFCTD") = Texto(ci.FIgFormRefAux);
        prDet.FN("BDTIPODETFCTD") = I(2);
        prDet.FN("BDORDEMDETALHE") = Variant(int64_t(entrada.IsNull() ? 0 : entrada.YYYYMMDD()) * 100);
        prDet.Post();
    };

    // The share of one payroll in an IR item (monthly or 13th): the row's base, rate and value, the
    // cached item's copy and, for a taker share, its detail row.
    auto pCriaVerba = [&](const TGravacaoFolha &g, TCacheInfoCalculo &c, const TVerbaCalc &prVerbaTot,
                          Currency &prValRest, Currency prValIRTotal, Currency prBaseTotal, Currency prBase,
                          bool prUltimo) {
        TDAOFactory &v = *g.Verbas;
        const Currency parte = fArredonda(prValIRTotal, prBase, prBaseTotal);
        v.FN("BDREFAUXVFC") = prBase;
        v.FN("BDREFVFC") = prVerbaTot.wRef;
        if (!prVerbaTot.wIgFormVal)
            v.FN("BDVALVFC") = prUltimo ? prValRest : parte;
        prValRest -= parte;
        const TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(prVerbaTot.wVerba);
        const TFolhaSomada f = g.Atual();
        if (g.Tomador) {
            pCriaDet(*g.Detalhes, f, *ci, v);
            v.FN("BDCODEMP") = I(f.Emp);
            v.FN("BDCODCOL") = I(f.Col);
            v.FN("BDREFFC") = I(f.RefFC);
            v.FN("BDORDEM") = I(f.Ordem);
            v.FN("BDREFTOMADOR") = I(f.Ref);
            v.FN("BDORVERBAVFC") = I(int(ci->FOrVerba));
        } else {
            v.FN("BDREFFC") = I(f.RefFC);
            v.FN("BDCODEMP") = I(f.Emp);
            v.FN("BDCODCOL") = I(f.Col);
            v.FN("BDREFFN") = I(f.Ref);
            v.FN("BDORVERBAFC") = I(int(ci->FOrVerba));
        }
        v.FN("BDCODVER") = I(ci->FVerba);
        v.FN("BDIGNREFAVFC") = Texto(ci->FIgFormRefAux);
        v.FN("BDIGNREFVFC") = Texto(ci->FIgFormRef);
        v.FN("BDIGNVALVFC") = Texto(ci->FIgFormVal);
        v.FN("BDCOMPESP") = ci->FDescCompOrigemVerba;
        v.FN("BDFORMREFAUX") = ci->FDescFormRefAux;
        v.FN("BDFORMREF") = ci->FDescFormRef;
        v.FN("BDFORMVAL") = ci->FDescFormVal;
        v.Post();
    };

    // The payroll's current row of an IR item leaves (a frozen value stays).
    auto pDeletaIR = [&](const TGravacaoFolha &g, TCacheInfoCalculo &c, const TVerbaCalc *prVerba) {
        if (!prVerba || prVerba->wIgFormVal)
            return;
        if (g.LocalizaFilho(*g.Verbas, prVerba->wVerba))
            g.Verbas->Delete();
        if (g.Detalhes && g.LocalizaFilho(*g.Detalhes, prVerba->wVerba))
            g.Detalhes->Delete();
        if (TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(prVerba->wVerba))
            ci->FValor = Currency();
    };

    // The payroll's row of an IR item, edited or appended, and its cached item.
    auto linha_verba = [&](const TGravacaoFolha &g, TCacheInfoCalculo &c, const TVerbaCalc &prVerba) {
        if (g.LocalizaFilho(*g.Verbas, prVerba.wVerba))
            g.Verbas->Edit();
        else
            g.Verbas->Append();
        c.FListaCacheInfoVerba->Add(prVerba);
        return c.FListaCacheInfoVerba->GetPorVerba(prVerba.wVerba);
    };

    auto processa = [&](const TGravacaoFolha &g, TCacheInfoCalculo &c, bool prUltimaFolha) {
        TDAOFactory &h = *g.Cabecalho;
        const TFolhaSomada f = g.Atual();
        const bool ultimo = prUltimaFolha && (!g.Tomador || c.FUltimoTomador);
        const Currency ValINSS = c.FIntCalc_ValINSS;
        // Header flags of the kind and the run's months.
        h.Edit();
        FBaseTotal = rra;
        h.FN("BDVERCALCRRA") = I(rra ? 1 : 0);
        h.FN("BDBASETOTAL") = Texto(rra);
        if (rra)
            h.FN("BDBIRRF13FC") = Currency();
        h.FN("BDREFFNINI") = I(GetRefCalcIni());
        h.FN("BDREFFNFIM") = I(GetRefCalcFim());

        // The IR base with the other bases.
        if (verba_ir || verba_ir13) {
            Currency b = verba_ir ? verba_ir->wRefAux : Currency();
            if (verba_ir13)
                b += verba_ir13->wRefAux;
            h.FN("BDBIRCOMOUTRASBASES") = b;
        } else {
            acumulado_outras_bases += h.FN("BDBIRRFFC").AsCurrency() + h.FN("BDBIRRF13FC").AsCurrency();
            if (prUltimaFolha) {
                if (normal) {
                    const Currency desconto = h.FN("BDVALORDESCONTOSIMPLIFICADO").AsCurrency();
                    if (ic->FTipoDeducaoUtilizada != 0) {
                        if (c.FCalc_BaseIRN.IsZero())
                            acumulado_outras_bases -= desconto;
                        if (const TVerbaCalc *inss = FVerbas->GetVerba(GetVerbaInssNormal()))
                            acumulado_outras_bases += inss->wValor;
                    }
                    if (ic->FTipoDeducaoUtilizadaDecimo != 0 && c.FCalc_BaseIR13.IsZero())
                        acumulado_outras_bases -= desconto;
                }
                acumulado_outras_bases += c.FCalc_BaseIRN + c.FCalc_BaseIR13;
            }
            h.FN("BDBIRCOMOUTRASBASES") = acumulado_outras_bases;
        }

        // A monthly IR of 0 leaves the payroll without IR.
        if (verba_ir && !verba_ir->wIgFormVal) {
            TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(cod_ir);
            if (!ci) {
                c.FListaCacheInfoVerba->Add(*verba_ir);
                ci = c.FListaCacheInfoVerba->GetPorVerba(cod_ir);
                ci->FRefAux = c.FSomaVerbasIRN;
            }
            if (ir_total.IsZero()) {
                c.FIntCalc_ValIR = Currency();
                h.FN("BDIRRFFC") = Currency();
                ci->FRef = Currency();
                ci->FRefAux = c.FSomaVerbasIRN;
                if (g.Tomador)
                    ci->FValor = Currency();
            }
        }
        h.Post();

        pDeletaIR(g, c, verba_ir);
        pDeletaIR(g, c, verba_ir13);

        // The payroll's monthly base and its share of the legal deduction.
        Currency base, deducao_folha;
        if (rra) {
            base = c.FSomaVerbasIRN + c.FSomaVerbasIR13;
            if (c.FEstrangeiroNaoResidente)
                base += ValINSS;
        } else if (c.FEstrangeiroNaoResidente)
            base = c.FSomaVerbasIRN + ValINSS;
        else {
            base = c.FSomaVerbasIRN;
            deducao_folha = ultimo ? deducao_resto : deducao_parte;
            if (!simplificado)
                base -= deducao_folha;
            if (res_fn.TipoDed == 0 && c.FIntCalc_TipoDeducao == 1)
                base -= ValINSS;
            deducao_resto -= deducao_parte;
        }

        if (verba_ir && ir_total > Currency()) {
            TCacheInfoVerba *ci = linha_verba(g, c, *verba_ir);
            pCriaVerba(g, c, *verba_ir, ir_resto, ir_total, base_total, base, ultimo);
            TDAOFactory &v = *g.Verbas;
            c.FIntCalc_ValIR = v.FN("BDVALVFC").AsCurrency();
            c.FIntCalc_Liquido -= c.FIntCalc_ValIR;
            ci->FValor = c.FIntCalc_ValIR;
            ci->FRef = v.FN("BDREFVFC").AsCurrency();
            ci->FRefAux = v.FN("BDREFAUXVFC").AsCurrency();
            h.Edit();
            h.FN("BDBIRRFFC") = ci->FRefAux;
            h.FN("BDALIQIRRFFC") = ci->FRef;
            h.FN("BDIRRFFC") = ci->FValor;
            h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
            h.Post();
        }

        // Detail rows of the monthly IR, with or without IR.
        prepara_detalhe(g, f);
        TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
        if (!FGravouBasesAnteriores && !res_fn.OutrasBases.IsZero()) {
            d.BDREFINICIAL = -1;
            d.BDORDEM = 0;
            d.BDTIPOCALCIR = h.FN("BDVERCALCRRA").AsInteger();
            d.BDBASEBRUTA = res_fn.OutrasBases + res_fn.PensaoBasesAnteriores;
            d.BDINSS = res_fn.INSSBaesAnteriores;
            d.BDPENSAO = res_fn.PensaoBasesAnteriores;
            d.BDBASELIQUIDA = simplificado ? d.BDBASEBRUTA : res_fn.OutrasBases - res_fn.INSSBaesAnteriores;
            d.BDVALORIRRF = res_fn.OutrasBasesValIR;
            d.BDDEPENDENTES = d.BDSIMPLIFICADO = d.BDPERCIRRF = d.BDVALPARCDED = d.BDMESESRRA = Currency();
            if (d.BDBASEBRUTA > Currency())
                pAdicionaDetalhamentoIR(det_ir, d);
        }
        FGravouBasesAnteriores = true;
        d.BDPENSAO = Currency();
        d.BDREFINICIAL = f.Ref;
        d.BDORDEM = f.Ordem;
        d.BDTIPOCALCIR = h.FN("BDVERCALCRRA").AsInteger();
        d.BDBASEBRUTA = base;
        if (!simplificado)
            d.BDBASEBRUTA += deducao_folha + ValINSS;
        if (rra)
            d.BDBASEBRUTA += c.FIntCalc_ValINSS13;
        d.BDINSS = ValINSS + (rra ? c.FIntCalc_ValINSS13 : Currency());
        d.BDSIMPLIFICADO = simplificado ? deducao_folha : Currency();
        d.BDBASELIQUIDA = base - d.BDSIMPLIFICADO;
        d.BDPERCIRRF = res_fn.AliqIR;
        d.BDVALPARCDED = res_fn.ValDed;
        d.BDDEPENDENTES = res_fn.ValDepIR;
        d.BDMESESRRA = rra ? meses_rra : Currency();
        d.BDVALORIRRF = c.FIntCalc_ValIR;
        pAdicionaDetalhamentoIR(det_ir, d);

        // The 13th salary's IR.
        if (verba_ir13 && ir13_total > Currency()) {
            Currency base13;
            if (normal) {
                base13 = c.FSomaVerbasIR13;
                if (!c.FEstrangeiroNaoResidente)
                    base13 -= res_13.TipoDed == 1 ? deducao13 : c.FIntCalc_DepIrCalc13;
            }
            TCacheInfoVerba *ci = linha_verba(g, c, *verba_ir13);
            pCriaVerba(g, c, *verba_ir13, ir13_resto, ir13_total, base13_total, base13, ultimo);
            TDAOFactory &v = *g.Verbas;
            c.FIntCalc_ValIR13 = v.FN("BDVALVFC").AsCurrency();
            c.FIntCalc_Liquido -= c.FIntCalc_ValIR13;
            ci->FValor = c.FIntCalc_ValIR13;
            ci->FRef = v.FN("BDREFVFC").AsCurrency();
            ci->FRefAux = v.FN("BDREFAUXVFC").AsCurrency();
            h.Edit();
            h.FN("BDBIRRF13FC") = ci->FRefAux;
            h.FN("BDALIQIRRF13FC") = ci->FRef;
            h.FN("BDIRRF13FC") = ci->FValor;
            h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
            if (!g.Tomador)
                h.FN("BDVERCALCRRA") = I(rra ? 1 : 0);
            d.BDTIPOCALCIR = 2;
            d.BDBASEBRUTA = g.Tomador ? base13 + c.FIntCalc_ValINSS13 + deducao_folha
                                      : base13 + deducao_folha + (res_13.TipoDed == 1 ? res_13.ValDSimpl : Currency());
            d.BDINSS = c.FIntCalc_ValINSS13;
            d.BDSIMPLIFICADO = simplificado ? deducao_folha : Currency();
            d.BDBASELIQUIDA = base13 > Currency() ? base13 : Currency();
            d.BDPERCIRRF = res_13.AliqIR;
            d.BDVALPARCDED = res_13.ValDed;
            d.BDDEPENDENTES = res_13.ValDepIR;
            d.BDMESESRRA = rra ? meses_rra : Currency();
            d.BDVALORIRRF = c.FIntCalc_ValIR13;
            pAdicionaDetalhamentoIR(det_ir, d);
            h.Post();
        }

        // The vacation IR, by the payroll's vacation base.
        if (verba_irfe && irfe_total > Currency()) {
            Currency basefe = g.Tomador ? c.FIntCalc_BaseIRFe : c.FCalc_BaseIRFe;
            if (c.FEstrangeiroNaoResidente)
                basefe += c.FIntCalc_ValINSSFe;
            if (basefe > Currency()) {
                TDAOFactory &v = *g.Verbas;
                const bool existe = g.LocalizaFilho(v, cod_irfe);
                c.FListaCacheInfoVerba->Add(*verba_irfe);
                TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(cod_irfe);
                if (existe)
                    v.Edit();
                else {
                    v.Append();
                    v.FN("BDCODEMP") = I(f.Emp);
                    v.FN("BDCODCOL") = I(f.Col);
                    v.FN("BDREFFC") = I(f.RefFC);
                    v.FN(g.ColRef()) = I(f.Ref);
                    if (g.Tomador)
                        v.FN("BDORDEM") = I(f.Ordem);
                    v.FN("BDCODVER") = I(ci->FVerba);
                    v.FN("BDIGNREFAVFC") = Texto(ci->FIgFormRefAux);
                    v.FN("BDIGNREFVFC") = Texto(ci->FIgFormRef);
                    v.FN("BDIGNVALVFC") = Texto(ci->FIgFormVal);
                    v.FN(g.Tomador ? "BDORVERBAVFC" : "BDORVERBAFC") = I(int(ci->FOrVerba));
                    v.FN("BDCOMPESP") = ci->FDescCompOrigemVerba;
                    v.FN("BDFORMREFAUX") = ci->FDescFormRefAux;
                    v.FN("BDFORMREF") = ci->FDescFormRef;
                    v.FN("BDFORMVAL") = ci->FDescFormVal;
                }
                const Currency parte = fArredonda(irfe_total, basefe, basefe_total);
                v.FN("BDREFAUXVFC") = basefe;
                v.FN("BDREFVFC") = verba_irfe->wRef;
                if (!verba_irfe->wIgFormVal)
                    v.FN("BDVALVFC") = ultimo ? irfe_resto : parte;
                v.Post();
                irfe_resto -= g.Tomador ? parte : v.FN("BDVALVFC").AsCurrency();
                auto detalhe_ferias = [&] {
                    d.BDTIPOCALCIR = 3;
                    d.BDBASEBRUTA = basefe + deducao_folha;
                    d.BDINSS = c.FIntCalc_ValINSSFe;
                    if (!simplificado)
                        d.BDBASEBRUTA += c.FIntCalc_ValINSSFe;
                    if (c.FIntCalc_ValINSS13 > Currency()) {
                        d.BDBASEBRUTA += c.FIntCalc_ValINSS13;
                        d.BDINSS += c.FIntCalc_ValINSS13;
                    }
                    d.BDSIMPLIFICADO = simplificado ? deducao_folha : Currency();
                    d.BDBASELIQUIDA = basefe;
                    d.BDPERCIRRF = res_fe.AliqIR;
                    d.BDVALPARCDED = res_fe.ValDed;
                    d.BDDEPENDENTES = res_fe.ValDepIR;
                    d.BDMESESRRA = meses_rra;
                    d.BDVALORIRRF = c.FIntCalc_ValIRFe;
                    pAdicionaDetalhamentoIR(det_ir, d);
                };
                if (g.Tomador)
                    detalhe_ferias();
                c.FIntCalc_BaseIRFe = v.FN("BDREFAUXVFC").AsCurrency();
                c.FIntCalc_ValIRFe = v.FN("BDVALVFC").AsCurrency();
                c.FIntCalc_Liquido -= c.FIntCalc_ValIRFe;
                ci->FValor = c.FIntCalc_ValIRFe;
                ci->FRef = v.FN("BDREFVFC").AsCurrency();
                ci->FRefAux = c.FIntCalc_BaseIRFe;
                h.Edit();
                h.FN("BDBIRRFFEFC") =
                    g.Tomador && !(c.FIntCalc_BaseIRFe > Currency()) ? Currency() : c.FIntCalc_BaseIRFe;
                h.FN("BDIRRFFEFC") = c.FIntCalc_ValIRFe;
                h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
                if (!g.Tomador)
                    detalhe_ferias();
                h.Post();
            }
        }

        // Accounting flags of the IR items from the kind's totals.
        if (verba_ir)
            AtualizaVerbaCache(&c, cod_ir, ir_total);
        if (verba_ir13)
            AtualizaVerbaCache(&c, cod_ir13, ir13_total);
        if (verba_irfe)
            AtualizaVerbaCache(&c, cod_irfe, irfe_total);
    };

    for (int j = 0; j < n; ++j) {
        const TFolhaSomada &f = folhas[size_t(j)];
        const bool ultima = j == n - 1;
        if (f.Ordem == 0 && cab.SearchKey(g_cab.ChaveCabecalho(), g_cab.ValoresCabecalho(f))) {
            if (TCacheInfoCalculo *c = cache_de(f))
                processa(g_cab, *c, ultima);
            continue;
        }
        if (!tom || !tom->SearchKey(g_tom.ChaveCabecalho(), g_tom.ValoresCabecalho(f)))
            continue;
        if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, g_tom.Atual().Ordem))
            processa(g_tom, *c, ultima);
    }
    FDadosIRDetalhamento.reset();
}

} // namespace folha
