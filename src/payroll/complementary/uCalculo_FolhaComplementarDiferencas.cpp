// The complementary payroll's differences beyond the plain item reduction: the alimony each beneficiary
// was already paid, the month of a notice projection, the items the earlier payrolls froze, the INSS
// sums of the record and the income-tax bases of the payment month's earlier calculations.
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>

namespace folha {

namespace {

// Each part is emptied only when the clerk did not freeze it.
void ZeraSoReferenciasAuxiliares(TVerbaCalc &v) {
    if (!v.wIgFormRefAux)
        v.wRefAux = v.wRefAuxInt = Currency();
}
void ZeraSoReferencias(TVerbaCalc &v) {
    if (!v.wIgFormRef)
        v.wRef = v.wRefInt = Currency();
}
void ZeraSoValores(TVerbaCalc &v) {
    if (!v.wIgFormVal)
        v.wValor = v.wValorInt = Currency();
}

//! An item the projection month pays: an indemnity or a system item.
bool PagaNaProjecao(const TVerbaCalc &v) { return v.IsVerbaIndenizada() || v.ClaVer("9"); }

} // namespace

// --- frozen items ------------------------------------------------------------------------------------------------

bool TCalculo_FolhaComplementar::VerbaEstaCongelada(int prVerba) {
    if (TCalculo_FolhaNormal::VerbaEstaCongelada(prVerba))
        return true;
    TVerbaFNMGR *d = DAOVerbasFN();
    if (!d || IsEmpty() || Eof())
        return false;
    bool congelada = false;
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        if (d->FN("BDCODVER").AsInteger() == prVerba)
            for (const char *coluna : {"BDIGNVALV", "BDIGNREFV", "BDIGNREFAV"})
                congelada = congelada || tabela::TextoParaBool(d->FN(coluna).AsString());
    });
    return congelada;
}

bool TCalculo_FolhaComplementar::TemVerbasCongeladas() {
    return !IsEmpty() && !Eof() &&
           TFolhaComplementarMGR::TemVerbaCongelada(GetCODEMP(), GetCODCOL(), GetRefFolhaNormal(), FRefFolhaComp);
}

bool TCalculo_FolhaComplementar::DeveExcluirVerbaPorCausaDoEspelho(int prVerba) {
    TVerbaFNMGR *d = DAOVerbasFN();
    if (!d || IsEmpty() || Eof())
        return true;
    bool pago = false;
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(),
                               [&](TDAOFactory &) { pago = pago || d->FN("BDCODVER").AsInteger() == prVerba; });
    return !pago;
}

// --- INSS sums of the record -------------------------------------------------------------------------------------

bool TCalculo_FolhaComplementar::LiminarAvisoIndenizado() {
    return !IsEmpty() && !Eof() && LiminarTiraAvisoIndenizado(GetLiminarAvisoPrevioInd(), GetDAOEmp());
}

Currency TCalculo_FolhaComplementar::SomaINSS(bool prDecimo, bool prSemAviso) {
    Currency total, aviso;
    if (!FVerbas)
        return total;
    // The indemnified notice: its month part (7.001.3) or its 13th-salary part (7.060).
    const char *classeAviso = prDecimo ? "7.060" : "7.001.3";
    const bool tiraAviso = prSemAviso || LiminarAvisoIndenizado();
    for (const auto &v : *FVerbas) {
        const int inc = v->GetINSSVer();
        if (prDecimo ? inc != 3 : inc != 1 && inc != 2)
            continue;
        Currency soma = v->GetSomaValor();
        // A 13th-salary return of class 0.601 reduced to nothing still gives back its whole figure.
        if (prDecimo && soma.IsZero() && v->wValorInt < Currency() && v->ClaVerNivel(2) == "0.601")
            soma = v->wValorInt;
        total += soma;
        if (tiraAviso && v->ClaVer(classeAviso))
            aviso += v->GetSomaValor();
    }
    const Currency r = total - aviso;
    return r < Currency() ? Currency() : r;
}

Currency TCalculo_FolhaComplementar::SomaVerbasINSSN() { return SomaINSS(false, false); }
Currency TCalculo_FolhaComplementar::SomaVerbasINSS13() { return SomaINSS(true, false); }
Currency TCalculo_FolhaComplementar::SomaVerbasINSSNAP() { return SomaINSS(false, true); }
Currency TCalculo_FolhaComplementar::SomaVerbasINSS13AP() { return SomaINSS(true, true); }

void TCalculo_FolhaComplementar::DescontaVerbasForaDaBaseINSS(TArrayCurrency &prArray, int prOrdem) {
    FValorIRListaFora = FValorIRListaFora13 = Currency();
    TVerbaFNMGR *d = DAOVerbasFN();
    if (FSemDiferenca || !d || !FVerbas || FListaVerbasFora.empty() || IsEmpty() || Eof() || prArray.size() < 10)
        return;
    const int ref = GetRefFolhaNormal();
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        const int codigo = d->FN("BDCODVER").AsInteger();
        if (d->FN("BDREFFN").AsInteger() != ref || !FListaVerbasFora.count(codigo) ||
            (prOrdem != -1 && d->FN("BDORDEM").AsInteger() != prOrdem))
            return;
        // An item paid whole again is never reduced: its earlier value stays in the base.
        const TVerbaCalc *v = FVerbas->GetVerba(codigo);
        if (!v || !DeduzVerba(*v)[2])
            return;
        const Currency valor = d->FN("BDVALV").AsCurrency();
        // The base of the item's INSS incidence: the month, the 13th salary or the vacation in the payroll.
        const int inc = v->GetINSSVer();
        Currency *base = inc == 1 ? &prArray[0] : inc == 3 ? &prArray[2] : inc == 2 ? &prArray[8] : nullptr;
        if (base && v->GetTipoCodVer() == 0)
            *base -= valor;
        else if (base && v->GetTipoCodVer() == 1)
            *base += valor;
        (v->GetIRVer() == TVerbaIncidencia::vi13_Salario ? FValorIRListaFora13 : FValorIRListaFora) += valor;
    });
}

void TCalculo_FolhaComplementar::RecalculaFGTS() {
    TIntCalc *ic = GetIntCalc();
    if (!ic || FSemDiferenca || IsEmpty() || Eof())
        return;
    // The FGTS counts the special items and then empties them for their own step, which has passed:
    // with such an item the step's figure stands.
    if (ic->FVerbasEspeciais)
        for (const auto &v : *ic->FVerbasEspeciais)
            if (v->GetFGTSVer() != 0)
                return;
    ic->CalcFGTS("");
}

// --- alimony already paid per beneficiary ------------------------------------------------------------------------

void TCalculo_FolhaComplementar::SetDaoPensaJaPaga(TQRHF_EMP_TFCPENSAO_DEPMGR *prDAO) {
    FDaoPensaJaPaga.reset(prDAO);
    FPensaoEmp = FPensaoCol = 0;
}

bool TCalculo_FolhaComplementar::PensaoJaPagaAoBeneficiario(const TVerbaCalc &prVerba, Currency &prValor) {
    prValor = Currency();
    TDepPensaoMGR *dep = FDAODepPensao.get();
    if (!prVerba.ClaVer("0.030.0") || !dep || dep->IsEmpty() || dep->Eof() || IsEmpty() || Eof())
        return false;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // The alimony calculation stands on the beneficiary whose share is being evaluated.
    if (dep->GetCODEMP() != emp || dep->GetCODCOL() != col || dep->GetCODVER() != prVerba.wVerba)
        return false;
    if (!FDaoPensaJaPaga || (FPensaoEmp && (FPensaoEmp != emp || FPensaoCol != col))) {
        FDaoPensaJaPaga.reset(TQRHF_EMP_TFCPENSAO_DEPMGR::CreateMgr(nullptr, false));
        FDaoPensaJaPaga->Select_Calculo_Competencia("BDCODEMP = " + std::to_string(emp),
                                                    "BDCODCOL = " + std::to_string(col), GetRefFolhaNormal(),
                                                    FDataPagFolhaComp);
        FPensaoEmp = emp, FPensaoCol = col;
    }
    // Every earlier payroll of the month that paid the item to the beneficiary counts.
    const int benef = dep->GetCODDPN();
    bool itemPago = false;
    TQRHF_EMP_TFCPENSAO_DEPMGR &p = *FDaoPensaJaPaga;
    for (p.First(); !p.Eof(); p.Next()) {
        if (p.FN("BDCODEMP").AsInteger() != emp || p.FN("BDCODCOL").AsInteger() != col ||
            p.FN("BDCODVER").AsInteger() != prVerba.wVerba)
            continue;
        itemPago = true;
        if (p.FN("BDCODBENEF").AsInteger() == benef)
            prValor += p.FN("BDVALPEND").AsCurrency();
    }
    // Without shares of the item stored the item's earlier value is taken off as a whole.
    return itemPago;
}

// --- the month of a notice projection ----------------------------------------------------------------------------

void TCalculo_FolhaComplementar::BeforeCalculaVerba(TVerbaCalc *&prVerba) {
    TCalculo_FolhaNormal::BeforeCalculaVerba(prVerba);
    if (!prVerba || IsEmpty() || Eof() || DemitidoNoMes() || !ProjecaoAvisoNoMes())
        return;
    TVerbaCalc &v = *prVerba;
    if (PagaNaProjecao(v) || v.ClaVer("0.030.0.1"))
        return;
    // What the termination paid for the item stands: the formulas do not run over it.
    TVerbaFNMGR *d = DAOVerbasFN();
    if (!d)
        return;
    const int ref = GetRefFolhaNormal();
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        if (d->FN("BDREFFN").AsInteger() == ref && d->FN("BDCODVER").AsInteger() == v.wVerba) {
            v.wRefAux += d->FN("BDREFAUXV").AsCurrency();
            v.wRef += d->FN("BDREFV").AsCurrency();
            v.wValor += d->FN("BDVALV").AsCurrency();
        }
    });
    v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = true;
    v.wCalculandoRefAux = v.wCalculandoRef = v.wCalculandoValor = true;
}

void TCalculo_FolhaComplementar::ReduzProjecaoAviso(TVerbaCalc &v) {
    if (!PagaNaProjecao(v)) {
        v.wCalculandoRefAux = v.wCalculandoRef = v.wCalculandoValor = false;
        // A court order takes the INSS off the indemnified notice: what is not indemnified counts nothing.
        if (LiminarAvisoIndenizado()) {
            ZeraSoReferenciasAuxiliares(v);
            ZeraSoReferencias(v);
            ZeraSoValores(v);
        }
    }
    // The notice's difference covers only the days of the projection after the salary increase.
    const TDateTime projecao = FN("BDPROJECAOAVISO").AsDateTime();
    if (!v.ClaVer("7.001.3") || projecao.IsNull() || FDataAumProjecao.IsNull() || FDataPagFolhaComp.IsNull() ||
        UltimoDiaMes(FDataPagFolhaComp.Referencia()) < projecao)
        return;
    const TIntCalc *ic = GetIntCalc();
    const int diasAviso = ic ? const_cast<TIntCalc *>(ic)->GetDiasAvisoIndenizado() : 0;
    if (diasAviso <= 0)
        return;
    const TDateTime inicio = GetDataAumProjecao_AAAAMM() > GetDataRescisao_AAAAMM()
                                 ? PrimeiroDiaMes(GetDataAumProjecao_AAAAMM())
                                 : FDataAumProjecao;
    ProporcionalizaProjecaoAviso(v, GetValorVerbaFN(v.wVerba)[2], diasAviso, inicio, projecao);
}

// --- income tax of the payment month -----------------------------------------------------------------------------

void TCalculo_FolhaComplementar::BasesIRMesmaCompetencia() {
    TIntCalc *ic = GetIntCalc();
    if (!ic || FSemDiferenca || IsEmpty() || Eof())
        return;
    if (const auto bases = BasesIRDoPagamento(*ic)) {
        FBaseIRN = bases->BaseN;
        FDeducaoIRN = bases->DeducaoN;
        FBaseIR13 = bases->Base13;
    }
}

} // namespace folha
