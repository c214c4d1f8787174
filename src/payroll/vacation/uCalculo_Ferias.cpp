// The road of one vacation: the month loop, the apportionment by days, the taxes on the totals and
// their spreading back over the months, the balance and the payroll-loan cap.
#include "payroll/vacation/uCalculo_Ferias.h"

#include "engine/uIntCalc.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uUtil_RH.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uString_JOV.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include <memory>

namespace folha {

TClasseVerbaNivel2 StringToClasseVerbaNivel2(const std::string &prClassificacao) {
    const std::string n2 = prClassificacao.substr(0, 5);
    if (n2 == "3.003")
        return TClasseVerbaNivel2::cvN2_AbonoPecuniario;
    if (n2 == "3.004")
        return TClasseVerbaNivel2::cvN2_1_3AbonoPecuniario;
    if (n2 == "3.005")
        return TClasseVerbaNivel2::cvN2_FeriasEmDobro;
    if (n2 == "3.006")
        return TClasseVerbaNivel2::cvN2_1_3FeriasEmDobro;
    if (n2 == "3.007")
        return TClasseVerbaNivel2::cvN2_AbonoPecuniarioEmDobro;
    if (n2 == "3.008")
        return TClasseVerbaNivel2::cvN2_1_3AbonoPecEmDobro;
    return TClasseVerbaNivel2::cvN2_Outra;
}

TBasesVerbas SumBases(const TVerbasCalc &prVerbas, int prIncidencia) {
    TBasesVerbas b;
    for (const auto &v : prVerbas) {
        if (v->GetINSSVer() == prIncidencia)
            b.BaseINSS += v->GetSomaValor();
        if (int(v->GetIRVer()) == prIncidencia)
            b.BaseIR += v->GetSomaValor();
    }
    return b;
}

Currency SomaVerbasConsignadoFerias(const TVerbasCalc &prVerbas) {
    Currency s;
    for (const auto &v : prVerbas)
        if (v->ClaVer(cvN3_FeriasParcelamentoEConsignado))
            s += v->wValor;
    return s;
}

namespace ferias {

//! Amounts of an item in the order the taxes' columns are searched: auxiliary reference, reference, value.
Currency *Coluna(TVerbaCalc &v, int i) { return i == 0 ? &v.wRefAux : i == 1 ? &v.wRef : &v.wValor; }
Currency *ColunaInt(TVerbaCalc &v, int i) { return i == 0 ? &v.wRefAuxInt : i == 1 ? &v.wRefInt : &v.wValorInt; }
const std::string &Formula(const TVerbaCalc &v, int i) {
    return i == 0 ? v.wFormRefAux : i == 1 ? v.wFormRef : v.wFormVal();
}
//! The first column (auxiliary reference, reference, value) whose formula names prNome; -1 none.
int ColunaDoNome(const TVerbaCalc &v, const std::string &prNome) {
    for (int i = 0; i < 3; ++i)
        if (LowerCase(Formula(v, i)).find(prNome) != std::string::npos)
            return i;
    return -1;
}
//! The item's deduct flags (auxiliary reference, reference, value): the amount is the whole vacation's, of
//! which each month takes its share.
bool DeduzRefAux(const TVerbaCalc &v) { return tabela::TextoParaBool(v.GetDedFormRefAux()); }
bool DeduzRef(const TVerbaCalc &v) { return tabela::TextoParaBool(v.GetDedFormRef()); }
bool DeduzVal(const TVerbaCalc &v) { return tabela::TextoParaBool(v.GetDedFormVal()); }
//! A month's item of the code, added with zeros when the month has none.
TVerbaCalc &ItemDoMes(TVerbasCalc &prMes, const TVerbaCalc &prTotal) {
    if (TVerbaCalc *w = prMes.GetVerba(prTotal.wVerba))
        return *w;
    TVerbaCalc *w = prMes.AddCopyVerba(prTotal);
    w->ZeraValores();
    return *w;
}

} // namespace ferias

TCalculo_Ferias::TCalculo_Ferias(TComponent *AOwner) : TCalculo(AOwner) {
    GravaDetalhe = true;
    GeraEventosESocial = true;
}

void TCalculo_Ferias::SetPerAquis(const TPerAqui &prPerAqui) {
    if (!FPerAquis)
        FPerAquis = std::make_unique<TPerAqui>();
    FPerAquis->Assign(prPerAqui);
}

void TCalculo_Ferias::SetDataPagtoFerias(const std::string &prData) {
    const std::string t = Trim(prData);
    if (t.empty()) {
        FDataPagFerias = TDateTime();
        return;
    }
    const std::optional<TDateTime> d = ParseDate(t);
    if (!d)
        throw EDadosInvalidos("Data de pagamento das férias inválida: " + t);
    FDataPagFerias = *d;
}

void TCalculo_Ferias::SetBaseIRColetivas(Currency prValor) {
    BaseIRColetivas = prValor;
    if (TIntCalc *ic = GetIntCalc())
        ic->FBIRFeriasColetivas = prValor;
}

void TCalculo_Ferias::SetValorIRColetivas(Currency prValor) {
    ValorIRColetivas = prValor;
    if (TIntCalc *ic = GetIntCalc())
        ic->FVIRFeriasColetivas = prValor;
}

TTiposCalculoPeriodo TCalculo_Ferias::GetTiposCalculoPeriodo_Medias() {
    // The previous month simulated for the vacation provision is averaged as the provision averages, or
    // its growth would count the averages of an expired period as new.
    if (SimulaPrimeiraProvisao)
        return TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpProvisaoFerias, TTipoCalculoPeriodo::tcpProvisaoFerias_Venc,
                                    TTipoCalculoPeriodo::tcpProvisaoFerias_Dobro};
    TTiposCalculoPeriodo t{TTipoCalculoPeriodo::tcpFeriasProp, TTipoCalculoPeriodo::tcpFeriasDobro};
    if (CalculaAd13)
        t.Include(TTipoCalculoPeriodo::tcpDecimoTerc);
    return t;
}

TTiposCalculoRH TCalculo_Ferias::GetTiposCalculos_Espelhos() {
    TTiposCalculoRH t{TTipoCalculoRH::tcalcFerias};
    if (CalculaAd13)
        t.Include(TTipoCalculoRH::tcalcAdianta13);
    return t;
}

int TCalculo_Ferias::GetRefIRRF() {
    return FDataPagFerias.IsNull() ? FReferencia : FDataPagFerias.Year() * 100 + FDataPagFerias.Month();
}

int TCalculo_Ferias::PropFerEmp() {
    TEmpCalc *emp = FDAOEMP;
    if (!emp || Eof() || !emp->SearchKeyRefEmp(GetCODEMP()))
        return 0;
    return emp->GetPropFerEmp();
}

Currency TCalculo_Ferias::ValorAd13() {
    Currency a;
    if (!CalculaAd13 || !FVerbas)
        return a;
    for (const auto &v : *FVerbas) {
        if (v->ClaVerNivel(1) != "4")
            continue;
        if (v->GetTipoCodVer() == 0)
            a += v->wValor;
        else if (v->GetTipoCodVer() == 1)
            a -= v->wValor;
    }
    return a;
}

// --- the road ----------------------------------------------------------------------------------------------

void TCalculo_Ferias::Execute() { ExecuteCalc(nullptr); }

void TCalculo_Ferias::CalculaRateioVerbaRef(TVerbaCalc &v, Currency prTotalDias, Currency prDiasRef) {
    if (PropFerEmp() != 1 || !(prDiasRef < prTotalDias))
        return;
    const auto parte = [&](Currency x) {
        return prTotalDias.IsZero() ? Currency() : Arredonda(x / prTotalDias * prDiasRef, 2);
    };
    v.wValor = parte(v.wValor);
    if (ferias::DeduzRef(v))
        v.wRef = parte(v.wRef);
    if (ferias::DeduzRefAux(v))
        v.wRefAux = parte(v.wRefAux);
}

void TCalculo_Ferias::CalculaRateioVerbaVal(TVerbaCalc &v, Currency prTotalDias, Currency prDiasRef) {
    if (!(prDiasRef < prTotalDias))
        return;
    const auto parte = [&](Currency x) {
        return prTotalDias.IsZero() ? Currency() : Arredonda(x / prTotalDias * prDiasRef, 2);
    };
    v.wValor = parte(v.wValor);
    if (v.wIgFormRef)
        v.wRef = parte(v.wRef);
    if (v.wIgFormRefAux)
        v.wRefAux = parte(v.wRefAux);
}

void TCalculo_Ferias::RateiaMes(TVerbasCalc &A, int m, int n, bool prCongelados) {
    TPerAqui &per = *FPerAquis;
    TRefFerias &mes = per.GetRefFerias(m);
    const bool refHoras = FDAOEMP && FDAOEMP->GetRefHorEmp();
    const int prop = PropFerEmp();
    const bool ultimo = m == n - 1;
    if (prCongelados && prop == 1)
        return;
    for (const auto &item : *FVerbas) {
        TVerbaCalc &v = *item;
        if (v.ClaVerNivel(1) == "4")
            continue;
        if (prop != 1 && v.wIgFormVal != prCongelados)
            continue;
        const int P = A.IndexOf(v.wVerba);
        const auto acumula = [&] {
            if (P < 0)
                A.AddCopyVerba(v);
            else
                A.GetItem(P)->Sum(v, refHoras);
        };
        // The days of the month and of the whole vacation that the item is paid for.
        Currency d = mes.FDiasFerias, D = per.FDiasFerias_Dado;
        switch (StringToClasseVerbaNivel2(v.Dados().ClaVer)) {
        case TClasseVerbaNivel2::cvN2_AbonoPecuniario:
        case TClasseVerbaNivel2::cvN2_1_3AbonoPecuniario:
            d = mes.FDiasAbono, D = per.FDiasAbono_Dado;
            break;
        case TClasseVerbaNivel2::cvN2_FeriasEmDobro:
        case TClasseVerbaNivel2::cvN2_1_3FeriasEmDobro:
            d = mes.FDiasFeriasDob, D = per.FDiasFeriasDobro;
            break;
        case TClasseVerbaNivel2::cvN2_AbonoPecuniarioEmDobro:
        case TClasseVerbaNivel2::cvN2_1_3AbonoPecEmDobro:
            d = mes.FDiasAbonoDob, D = per.FDiasAbonoDobro;
            break;
        default:
            break;
        }
        const bool emprestimo = v.ClaVer(cvN3_FeriasParcelamentoEConsignado);
        if (prop != 1) {
            // Only the items given for the whole vacation are apportioned: frozen values, the instalments
            // of class 3.001.8 and those marked for it.
            const bool marcado = v.wIgFormVal || v.ClaVer("3.001.8.0") || v.ClaVer("3.001.8.1") || v.FRecalcularRateio;
            if (!marcado || !((v.FRecalcularRateio && v.GetPropVer()) || v.wIgFormVal))
                continue;
        }
        // Each month takes the share of its days (d) in the days of the whole vacation (D).
        if (emprestimo) {
            if (!v.wIgFormVal)
                CalculaRateioVerbaRef(v, per.FDiasFerias_Dado, mes.FDiasFerias);
            acumula();
        } else if (!ultimo || P < 0) {
            if (prop == 1)
                CalculaRateioVerbaRef(v, D, d);
            else
                CalculaRateioVerbaVal(v, D, d);
            acumula();
        } else {
            // The last month takes the remainder, so that the months add up to the whole vacation.
            const TVerbaCalc &a = *A.GetItem(P);
            v.wValor = v.wValor - a.wValor;
            if (prop == 1 ? ferias::DeduzRef(v) : v.wIgFormRef)
                v.wRef = v.wRef - a.wRef;
            if (prop == 1 ? ferias::DeduzRefAux(v) : v.wIgFormRefAux)
                v.wRefAux = v.wRefAux - a.wRefAux;
        }
    }
}

void TCalculo_Ferias::FechaCentavosDoUltimoMes(int m) {
    // Each month of the vacation evaluates its items for its own days, each part rounded to the cent: the
    // parts of 5,160.95 a month over 3 + 27 days are 516.10 + 4,644.86 = 5,160.96, a cent over the 30 days'
    // 5,160.95 (salary / 30 x days, CLT art. 142). The last month's part of each item calculated by its
    // formula is made the whole vacation's figure (the formula evaluated for all the days) less the earlier
    // months' parts. Only a rounding is closed: a part the whole would move by more than a cent a month (a
    // raise between the months, an item that is not paid by the day) keeps its month's figure.
    TIntCalc *ic = GetIntCalc();
    TPerAqui &per = *FPerAquis;
    if (!ic || !FVerbas || m < 1)
        return;
    struct Parte {
        TVerbaCalc *v;
        TVerbaCalc mes;
        Currency antes;
    };
    std::vector<Parte> partes;
    for (const auto &item : *FVerbas) {
        TVerbaCalc &v = *item;
        if (v.ClaVerNivel(1) != "3" || v.ClaVer("3.001.8") || v.wIgFormVal || v.FRecalcularRateio || v.wValor.IsZero())
            continue;
        Currency antes;
        for (int k = 0; k < m; ++k)
            if (const TVerbasCalc *d = per.GetRefFerias(k).FData.get())
                if (const TVerbaCalc *w = d->GetVerba(v.wVerba))
                    antes += w->wValor;
        if (antes.IsZero())
            continue;
        TVerbaCalc copia;
        copia.Assign(v);
        partes.push_back({&v, std::move(copia), antes});
    }
    if (partes.empty())
        return;
    const Currency f = ic->FDiasFerias, a = ic->FDiasAbono, fd = ic->FDiasFeriasDob, ad = ic->FDiasAbonoDob;
    Currency tf, ta, tfd, tad;
    for (int k = 0; k <= m; ++k) {
        const TRefFerias &r = per.GetRefFerias(k);
        tf += r.FDiasFerias, ta += r.FDiasAbono, tfd += r.FDiasFeriasDob, tad += r.FDiasAbonoDob;
    }
    ic->FDiasFerias = tf, ic->FDiasAbono = ta, ic->FDiasFeriasDob = tfd, ic->FDiasAbonoDob = tad;
    // In the list's order, so that an item summing others (the third of the vacation) takes their whole.
    std::vector<Currency> inteiro;
    for (Parte &p : partes) {
        TVerbaCalc *v = p.v;
        ic->CalculaVerba(v, 0, ic->FIntegral, false);
        inteiro.push_back(p.v->wValor);
    }
    ic->FDiasFerias = f, ic->FDiasAbono = a, ic->FDiasFeriasDob = fd, ic->FDiasAbonoDob = ad;
    const Currency tolerancia = Currency::FromRaw(100) * int64_t(m);
    for (size_t i = 0; i < partes.size(); ++i) {
        Parte &p = partes[i];
        const Currency fechado = inteiro[i] - p.antes;
        Currency diferenca = fechado - p.mes.wValor;
        if (diferenca < Currency())
            diferenca = -diferenca;
        p.v->Assign(p.mes);
        if (diferenca <= tolerancia)
            p.v->wValor = p.v->wValorInt = fechado;
    }
}

namespace ferias {

//! Applies the frozen parts of a grid item to an item under calculation.
void CopiaCongelados(TVerbaCalc &v, const TVerbaGrid &g) {
    if (g.FIgnRefAuxiliarVerba) {
        v.wIgFormRefAux = true;
        v.wRefAux = v.wRefAuxInt = Currency::FromDouble(g.FReferenciaAuxVerba);
    }
    if (g.FIgnReferenciaVerba) {
        v.wIgFormRef = true;
        v.wRef = v.wRefInt = Currency::FromDouble(g.FReferenciaVerba);
    }
    if (g.FIgnValorVerba) {
        v.wIgFormVal = true;
        v.wValor = Currency::FromDouble(g.FValorVerba);
        v.wValorInt = Currency::FromDouble(g.FValorIntegralVerba);
    }
}

} // namespace ferias

void TCalculo_Ferias::ExecuteCalc(TListaVerbasGrid *G) {
    if (!FPerAquis)
        FPerAquis = std::make_unique<TPerAqui>();
    TPerAqui &per = *FPerAquis;
    TIntCalc *ic = GetIntCalc();
    // A list of vacations calculates each employee as if alone: the values the interpreter keeps by month
    // (the salary in force, the formulas' results) are otherwise the previous employee's.
    if (ic)
        ic->FListaForm.Clear();

    // 1. The first payroll month of the vacation.
    const int mesGozo = per.FDataIniGozo.IsNull() ? 0 : per.FDataIniGozo.Year() * 100 + per.FDataIniGozo.Month();
    if (per.FDataIniGozo.IsNull())
        FPrimeiraCompetencia = per.FRefAbonoPec;
    else if (per.FRefAbonoPec > 0 && per.FRefAbonoPec < mesGozo)
        FPrimeiraCompetencia = per.FRefAbonoPec;
    else
        FPrimeiraCompetencia = mesGozo;

    SelecionaTabelaIRDoPagamento();

    // 2. The stored-vacation check and the averages.
    bool continua = true;
    FExecutoCalculo = false;
    if (FControlaParcelaCT)
        FControlaParcelaCT->Clear();
    BeforeCalcula(continua);
    const bool verdeAmarelo = ColunaLigada("BDCONTRATOVERDEAMARELO");
    if (continua && verdeAmarelo && FVerbas)
        FVerbas->Clear();

    if (continua && !verdeAmarelo && ic) {
        // 3. The month loop.
        FExecutoCalculo = true;
        ic->FNaoCalculaIRMesmaCompetencia = false;
        PosicionaTabelas();
        const int refSalva = FReferencia;
        const bool gravaSalvo = FGravaCalculo;
        pGravaCalculo(false);
        BaseHEIntegral = ic->SalMensal() + (FMedias ? FMedias->BaseMediasHE() : Currency());
        auto A = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
        const int n = per.RefCount();
        const int prop = PropFerEmp();
        const bool refHoras = FDAOEMP && FDAOEMP->GetRefHorEmp();
        Currency pensaoSalva;
        int pensaoVerba = 0;
        Currency bFGTS13, vFGTS13;
        for (int m = 0; m < n; ++m) {
            TRefFerias &mes = per.GetRefFerias(m);
            SetReferencia(mes.FRefFerias);
            MontaVerbas();
            SetProporc();
            ic->Instruction_01_InicializaVariaveis();
            ic->FDiasFerias = mes.FDiasFerias;
            ic->FDiasAbono = mes.FDiasAbono;
            ic->FDiasFeriasDob = mes.FDiasFeriasDob;
            ic->FDiasAbonoDob = mes.FDiasAbonoDob;
            ic->SetPerAquiIni(per.FPerAquiIni);
            ic->SetPerAquiFim(per.FPerAquiFim);
            ic->FCalcRefFerias = true;
            ic->Instruction_02_AdicionaEspelhos();
            if (G) {
                for (int i = FVerbas->Count() - 1; i >= 0; --i) {
                    TVerbaCalc &v = *FVerbas->GetItem(i);
                    const TVerbaGrid *g = G->GetVerba(v.wVerba);
                    if (!g)
                        FVerbas->Delete(i);
                    else
                        ferias::CopiaCongelados(v, *g);
                }
            }
            if (m > 0) {
                // The advance of the 13th salary, rounding and overflow belong to the first month only.
                for (int i = FVerbas->Count() - 1; i >= 0; --i) {
                    const TVerbaCalc &v = *FVerbas->GetItem(i);
                    if (v.ClaVerNivel(1) == "4" || v.ClaVerNivel(2) == "9.001" || v.ClaVerNivel(3) == "9.002.0")
                        FVerbas->Delete(i);
                }
            }
            if (prop == 1) {
                Currency f, a, fd, ad;
                for (int k = 0; k < n; ++k) {
                    const TRefFerias &r = per.GetRefFerias(k);
                    f += r.FDiasFerias, a += r.FDiasAbono, fd += r.FDiasFeriasDob, ad += r.FDiasAbonoDob;
                }
                ic->FDiasFerias = f, ic->FDiasAbono = a, ic->FDiasFeriasDob = fd, ic->FDiasAbonoDob = ad;
            }
            RateiaMes(*A, m, n, true);
            ic->Instruction_03_CalculaVerbasSemAutomaticas(true);
            RateiaMes(*A, m, n);
            if (n > 1 && prop == 0 && FListaDepPensao) {
                // The alimony of the later months carries the first month's.
                for (int l = 0; l < FListaDepPensao->Count(); ++l) {
                    TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(l);
                    const TVerbaCalc *pv = FVerbas->GetVerba(lista.CodVer());
                    if (m == 0) {
                        pensaoVerba = lista.CodVer();
                        pensaoSalva = pv ? pv->wValor : Currency();
                    } else {
                        // The item's whole value is shared among its beneficiaries as this month shares
                        // it (each its own percentage), to the cent, the last one taking the remainder:
                        // each beneficiary given the whole item would store the alimony once per
                        // beneficiary.
                        const Currency total = (pv ? pv->wValor : Currency()) + pensaoSalva;
                        Currency soma, dado;
                        for (int j = 0; j < lista.Count(); ++j)
                            soma += lista.Items(j)->FValor;
                        for (int j = 0; j < lista.Count(); ++j) {
                            TDependentesPensao &dep = *lista.Items(j);
                            if (j == lista.Count() - 1)
                                dep.FValor = total - dado;
                            else if (soma.IsZero())
                                dep.FValor = Arredonda(total / int64_t(lista.Count()), 2);
                            else
                                dep.FValor = Arredonda(total * dep.FValor / soma, 2);
                            dado += dep.FValor;
                            dep.FRefAux = dep.FValor;
                        }
                    }
                }
            }
            (void)pensaoVerba;
            if (prop != 1 && n > 1 && m == n - 1)
                FechaCentavosDoUltimoMes(m);
            ic->FDiasFerias = mes.FDiasFerias;
            ic->FDiasAbono = mes.FDiasAbono;
            ic->FDiasFeriasDob = mes.FDiasFeriasDob;
            ic->FDiasAbonoDob = mes.FDiasAbonoDob;
            mes.FData = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
            mes.FData->Assign(*FVerbas);
            mes.FBaseFGTS = ic->GetBaseFGTSFe();
            mes.FValorFGTS = ic->GetValFGTSFe();
            if (per.FRefAbonoPec > 0 && per.FRefAbonoPec < mesGozo) {
                // The 13th salary's FGTS of an allowance paid before the enjoyment stays the first month's.
                if (m == 0) {
                    bFGTS13 = ic->GetBaseFGTS13();
                    vFGTS13 = ic->GetValFGTS13();
                } else {
                    ic->FixaValorNoCache(mes.FRefFerias, "basefgts13", bFGTS13);
                    ic->FixaValorNoCache(mes.FRefFerias, "valorfgts13", vFGTS13);
                }
            }
        }

        // 4. Totals, then the taxes, automatic items, rounding and overflow once on them.
        A.reset();
        ic->FCalcRefFerias = false;
        SetReferencia(refSalva);
        SetProporc();
        FVerbas->Clear();
        FBaseINSSTotal = FBaseIRRFTotal = Currency();
        for (int m = 0; m < n; ++m) {
            TRefFerias &mes = per.GetRefFerias(m);
            FVerbas->Sum(*mes.FData, refHoras, false, false);
            const TBasesVerbas b = SumBases(*mes.FData, 2);
            FBaseINSSTotal += b.BaseINSS;
            FBaseIRRFTotal += b.BaseIR;
        }
        if (G) {
            for (int i = 0; i < G->Count(); ++i) {
                const TVerbaGrid &g = *G->Get(i);
                if (!ComparaClassificacoes(g.FClassificacaoVerba, "9.010") || FVerbas->GetVerba(g.FCodVerba) ||
                    !(g.FIgnRefAuxiliarVerba || g.FIgnReferenciaVerba || g.FIgnValorVerba))
                    continue;
                TVerbaCalc *v = FVerbas->AddVerba(g.FCodVerba, Currency(), Currency(), Currency(), Currency(),
                                                  Currency(), g.FOrVerba, g.FDescCompOrVerba);
                ferias::CopiaCongelados(*v, g);
            }
        }
        ic->LimpaFormulasImpostos();
        ic->Instruction_04_IncluiImpostos();
        ic->Instruction_05_CalculaVerbasAutomaticas();
        ic->Instruction_06_CalculaArredondamentos();
        ic->Instruction_07_CalculaEstouros();
        FBaseINSSTotalComMV = ic->GetBaseMV() + FBaseINSSTotal;

        // 5. The taxes spread back over the months.
        EspalhaImpostos();
        pGravaCalculo(gravaSalvo);
    }

    if (continua) {
        // 6. The payroll-loan cap.
        AjustaPropFeriasCredTrab();
        // 7. The balance of the period.
        if (per.FColetivas) {
            if (per.FSaldoFinalColetivas != Currency::FromUnits(-1))
                per.FSaldoFinal = per.FSaldoFinalColetivas;
        } else {
            per.FSaldoFinal = per.FSaldoInicial - (per.FDiasFerias_Dado + per.FDiasAbono_Dado);
            if (per.FSaldoFinal < Currency())
                per.FSaldoFinal = Currency();
        }
        // 8. A 13th-salary provision already computed in the payment month must be computed again.
        if (CalculaAd13)
            AvisaProvisao13();
    }

    // 9. The closing hooks and the storage.
    AfterCalcula(continua);
    BeforePostCalculo(continua);
    if (continua)
        PostCalculo();
    AfterPostCalculo(continua);
    FInconsistenciasCalc.FCalculou = continua;
    FInconsistenciasCalc.FQtdeVerbas = FVerbas ? FVerbas->Count() : 0;
    FInconsistenciasCalc.FLiquidoFolha = ic ? ic->Totaliza(TSomaCalc::scLiquido, {"4"}) : Currency();
}

void TCalculo_Ferias::EspalhaImpostos() {
    TPerAqui &per = *FPerAquis;
    TIntCalc *ic = GetIntCalc();
    const int n = per.RefCount();
    if (n == 0 || !FVerbas)
        return;
    // The month the income tax goes to: the payment month, or the first or last month of the vacation
    // when the payment falls before or after it.
    int mesIR = 0;
    const int refPag = FDataPagFerias.IsNull() ? 0 : FDataPagFerias.Year() * 100 + FDataPagFerias.Month();
    if (refPag > 0) {
        if (refPag < per.GetRefFerias(0).FRefFerias)
            mesIR = 0;
        else if (refPag > per.GetRefFerias(n - 1).FRefFerias)
            mesIR = n - 1;
        else
            for (int m = 0; m < n; ++m)
                if (per.GetRefFerias(m).FRefFerias == refPag)
                    mesIR = m;
    }
    std::vector<Currency> B; //!< B(m): the month's INSS base
    B.resize(size_t(n));
    for (int m = 0; m < n; ++m)
        B[size_t(m)] = SumBases(*per.GetRefFerias(m).FData, 2).BaseINSS;

    for (const auto &item : *FVerbas) {
        TVerbaCalc &T = *item;
        if (T.ClaVerNivel(1) != "9") {
            if (!(T.ClaVer("3.001.8.0") || T.ClaVer("3.001.8.1")))
                continue;
            // Instalments of the whole vacation: each month its share by enjoyment days, the last the rest.
            T.wRefInt = T.wRefAuxInt = T.wValorInt = Currency();
            for (int m = 0; m < n; ++m) {
                TRefFerias &mes = per.GetRefFerias(m);
                TVerbaCalc *W = mes.FData->GetVerba(T.wVerba);
                if (PropFerEmp() != 1 && W) {
                    T.wRefAux = T.wValor;
                    W->wRefAux = T.wRefAux;
                    continue;
                }
                if (W)
                    W->wValor = T.wValor;
                else
                    W = &ferias::ItemDoMes(*mes.FData, T);
                const bool ded[3] = {ferias::DeduzRefAux(T), ferias::DeduzRef(T), ferias::DeduzVal(T)};
                for (int c = 0; c < 3; ++c) {
                    if (!ded[c])
                        continue;
                    Currency &tot = *ferias::Coluna(T, c), &integral = *ferias::ColunaInt(T, c);
                    if (m == n - 1)
                        *ferias::Coluna(*W, c) = tot - integral;
                    else {
                        const Currency parte =
                            per.FDiasFerias_Dado.IsZero()
                                ? Currency()
                                : Arredonda(tot / per.FDiasFerias_Dado * mes.FDiasFerias, 2);
                        *ferias::Coluna(*W, c) = parte;
                        integral += parte;
                    }
                }
            }
            continue;
        }
        if (T.ClaVerNivel(2) == "9.001" || T.ClaVerNivel(3) == "9.002.0") {
            // Rounding and overflow are whole in the first month.
            TVerbasCalc &primeiro = *per.GetRefFerias(0).FData;
            if (!primeiro.GetVerba(T.wVerba))
                primeiro.AddCopyVerba(T);
            continue;
        }
        if (T.ClaVerNivel(3) == "9.010.1") {
            TRefFerias &mes = per.GetRefFerias(mesIR);
            TVerbaCalc &W = ferias::ItemDoMes(*mes.FData, T);
            W.Assign(T);
            const auto coluna = [&](const char *nome) {
                const int c = ferias::ColunaDoNome(T, nome);
                return c < 0 ? Currency() : *ferias::Coluna(T, c);
            };
            mes.FAliqIR = coluna("aliqirfe");
            mes.FBaseIR = coluna("baseirfe");
            mes.FValorIR = coluna("valorirfe");
            if (ic) {
                mes.FBaseIROut = ic->GetBaseIROutros();
                mes.FValorIROut = ic->GetValorIROutros();
                mes.FDepIR = ic->GetDepIrCalc();
            }
            continue;
        }
        if (T.ClaVerNivel(3) != "9.010.0")
            continue;
        // INSS: every month its share by its base, the last month the rest, so the months add up to
        // the tax on the totals.
        const int cAliq = ferias::ColunaDoNome(T, "aliqinssfe");
        const int cBase = ferias::ColunaDoNome(T, "baseinssfe");
        const int cValor = ferias::ColunaDoNome(T, "valorinssfe");
        const bool acimaDoTeto = ic && ic->GetBaseTetoINSS() < FBaseINSSTotalComMV;
        Currency SB, SV;
        for (int m = 0; m < n; ++m) {
            TRefFerias &mes = per.GetRefFerias(m);
            TVerbaCalc &W = ferias::ItemDoMes(*mes.FData, T);
            const Currency Bm = B[size_t(m)];
            if (cAliq >= 0) {
                *ferias::Coluna(W, cAliq) = *ferias::Coluna(T, cAliq);
                mes.FAliqINSS = *ferias::Coluna(T, cAliq);
            }
            const auto proporcional = [&](Currency total) {
                return FBaseINSSTotal.IsZero() ? Currency() : Arredonda(total / FBaseINSSTotal * Bm, 2);
            };
            if (cBase >= 0) {
                const Currency tot = *ferias::Coluna(T, cBase);
                const Currency b = m == n - 1 ? tot - SB : proporcional(tot);
                SB += b;
                *ferias::Coluna(W, cBase) = b;
                mes.FBaseINSS = b;
            }
            if (cValor >= 0) {
                const Currency tot = *ferias::Coluna(T, cValor);
                Currency v;
                if (m == n - 1)
                    v = tot - SV;
                else if (cValor < 2 || acimaDoTeto || !ic)
                    v = proporcional(tot);
                else
                    v = Arredonda(ic->GetValorINSSPropFer(Bm), 2);
                SV += v;
                *ferias::Coluna(W, cValor) = v;
                mes.FValorINSS = v;
            }
        }
    }
}

// --- the payroll-loan cap --------------------------------------------------------------------------------

Currency TCalculo_Ferias::GetValorPossivelCredTrabFerias(const TVerbasCalc &prVerbas, int prMes) {
    Currency B, P, D, N;
    for (const auto &item : prVerbas) {
        TVerbaCalc &v = *item;
        if (v.GetINSSVer() != 0)
            B += v.GetSomaValor();
        if (v.IsVerbaPensao())
            P += v.wValor;
        // The vacation's INSS and income tax are taken off below on their own; counting their items among
        // the compulsory deductions as well would take them off twice.
        if (v.GetINSSVer() == 0 && v.GetDescontoCompulsorio() && v.ClaVerNivel(2) != "9.010")
            D += v.GetSomaValor();
        int c = ferias::ColunaDoNome(v, "valorinssfe");
        if (c < 0)
            c = ferias::ColunaDoNome(v, "valinssferfol");
        if (c >= 0)
            N += *ferias::Coluna(v, c);
    }
    Currency M = B - N;
    if (prMes == 0) {
        TIntCalc *ic = GetIntCalc();
        if (ic)
            M -= ic->GetValIRFe();
    }
    const Currency r = ArredondaJOV((M - P + D) * Currency::FromRaw(3500), 2);
    return r < Currency() ? Currency() : r;
}

void TCalculo_Ferias::AjustaPropFeriasCredTrab() {
    if (!FVerbas || !FPerAquis)
        return;
    TVerbaCalc *T = nullptr;
    for (const auto &v : *FVerbas)
        if (v->ClaVer("3.001.4") && !VerbaEstaCongelada(v->wVerba)) {
            T = v.get();
            break;
        }
    Currency S;
    if (T) {
        Currency R;
        for (int i = 0; i < FPerAquis->RefCount(); ++i) {
            TRefFerias &mes = FPerAquis->GetRefFerias(i);
            if (!mes.FData)
                continue;
            TVerbaCalc *W = mes.FData->GetVerba(T->wVerba);
            if (!W)
                continue;
            S = SomaVerbasConsignadoFerias(*mes.FData);
            const Currency L = GetValorPossivelCredTrabFerias(*mes.FData, i);
            if (L < S) {
                T->wDescFormVal += "\r\r* O valor da verba foi alterado de " + TString_JOV::GetMascara(S, 15, 2) +
                                   " para " + TString_JOV::GetMascara(L, 15, 2) +
                                   ", por causa do valor limite de desconto de 35%";
                T->FAlteracaoInterna = true;
                W->wValor = L;
                S = L;
            }
            R += S;
        }
        T->wValor = R;
    }
    AjustaParcelasConsignado(S);
}

} // namespace folha
