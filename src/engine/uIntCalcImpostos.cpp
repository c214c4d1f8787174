// The steps after the ordinary items: the tax items, the rounding and overflow items and the
// service-taker share.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"

namespace folha {

namespace {

//! The company parameters of the employee's company, positioned; nullptr when not loaded or not found.
TEmpCalc *ParametrosEmpresa(TCalculo *prCalculo, int prCodEmp) {
    TEmpCalc *emp = prCalculo ? prCalculo->GetDAOEmp() : nullptr;
    if (!emp || emp->Eof() || emp->FN("BDCODEMP").AsInteger() != prCodEmp)
        return nullptr;
    return emp;
}

//! Adds a company item when the code names one and the list lacks it; answers the list's item (or nullptr).
TVerbaCalc *AdicionaSeFalta(TVerbasCalc *prVerbas, int prCodigo, TOrVerba prOrigem) {
    if (!prVerbas || prCodigo <= 0)
        return nullptr;
    if (TVerbaCalc *v = prVerbas->GetVerba(prCodigo))
        return v;
    return prVerbas->AddVerba(prCodigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrigem, "");
}

//! Some vacation month of the employee in the reference records a non-zero amount in the column.
bool ValorDosMesesDeFerias(TIntCalc &p, const char *prColuna) {
    TDAOFactory *fer = p.FDAOFerRef;
    if (!fer || fer->FieldCount() == 0 || fer->FindField(prColuna) < 0)
        return false;
    const int emp = p.GetCODEMP(), col = p.GetCODCOL();
    for (fer->First(); !fer->Eof(); fer->Next())
        if (fer->FN("BDCODEMP").AsInteger() == emp && fer->FN("BDCODCOL").AsInteger() == col &&
            fer->FN("BDREFFE").AsInteger() == p.FReferencia && !fer->FN(prColuna).AsCurrency().IsZero())
            return true;
    return false;
}

void MarcaCalculada(TVerbaCalc &prVerba) {
    prVerba.wRefAuxiliarCalculada = prVerba.wReferenciaCalculada = prVerba.wValorCalculado = true;
}

} // namespace

// --- taxes -------------------------------------------------------------------------------------------------------

void TIntCalc::AddVerbaINSS() {
    if (!FColCon)
        return;
    const int sest = FColCon->GetVerbaSest(), senat = FColCon->GetVerbaSenat();
    for (int codigo :
         {FColCon->GetVerbaInssNormal(), sest, senat, sest > 0 || senat > 0 ? 0 : FColCon->GetVerbaOutrasEntidade(),
          FColCon->GetVerbaInssFerias(), FColCon->GetVerbaInss13()})
        AdicionaSeFalta(FVerbasCalc, codigo, TOrVerba::tovVerbEmp);
    // The ISS item stays out when the employee's exclusions name it.
    const int iss = FColCon->GetVerbaISS();
    if (!(FColCon->FVerbasNao && FColCon->FVerbasNao->GetVerba(iss)))
        AdicionaSeFalta(FVerbasCalc, iss, TOrVerba::tovVerbEmp);
    // The INSS of a vacation paid in the payroll, only when the vacation of the reference withheld INSS.
    if (ValorDosMesesDeFerias(*this, "BDVALORINSSRFE"))
        AdicionaSeFalta(FVerbasCalc, FColCon->GetVerbaInssFeriasFolha(), TOrVerba::tovVerbEmp);
}

void TIntCalc::AddVerbaIR() {
    if (!FColCon)
        return;
    for (int codigo : {FColCon->GetVerbaIrNormal(), FColCon->GetVerbaIrFerias(), FColCon->GetVerbaIr13()})
        AdicionaSeFalta(FVerbasCalc, codigo, TOrVerba::tovVerbEmp);
    // The IR of a salary advance paid in the month, only when some advance withheld IR.
    if (!GetValorIrAdiantamentoFolha().IsZero())
        AdicionaSeFalta(FVerbasCalc, FColCon->GetVerbaIrAdSalFolha(), TOrVerba::tovVerbEmp);
    // The IR of vacation paid in the payroll, only when the vacation of the reference withheld IR.
    if (ValorDosMesesDeFerias(*this, "BDVALORIRRFE"))
        AdicionaSeFalta(FVerbasCalc, FColCon->GetVerbaIrFeriasFolha(), TOrVerba::tovVerbEmp);
}

void TIntCalc::AddVerbaSF() {
    if (FColCon && fDevePagarSF())
        AdicionaSeFalta(FVerbasCalc, FColCon->GetVerbaSalarioFamilia(), TOrVerba::tovVerbEmp);
}

void TIntCalc::CalcImp() {
    // The INSS, IR and family-allowance amounts are the tax items' own formulas, evaluated at step 5; the
    // FGTS figures are published now, so that every FGTS name is in the cache before the getters.
    AddVerbaINSS();
    AddVerbaIR();
    AddVerbaSF();
    CalcFGTS("");
}

void TIntCalc::CalcImpTomador() {
    // A taker's share: no family allowance, and its INSS and IR figures are computed at once.
    AddVerbaINSS();
    AddVerbaIR();
    GetValINSS();
    GetValIR();
    CalcFGTS("");
}

void TIntCalc::pExcVerbasComplNaoIndenNaoAuto() {
    // A complementary payroll of an employee who is not terminated in the month but has the notice
    // projected into it pays only what the termination indemnifies and the automatic items.
    const bool complementar =
        FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar || (FColCon && FColCon->GetIsFolhaComplementar());
    if (!complementar || !FColCon || !FVerbasCalc || FColCon->GetDemitidoNoMes() || !FColCon->GetProjecaoAvisoNoMes())
        return;
    // Asked from inside a formula (an FGTS name), the list is being walked: it is trimmed at step 4.
    if (FVerbaAtu || !FProcCalc.empty())
        return;
    for (int i = FVerbasCalc->Count() - 1; i >= 0; --i) {
        const TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!v->IsVerbaIndenizada() && !v->ClaVer("9"))
            FVerbasCalc->Delete(i);
    }
}

Currency TIntCalc::Totaliza(TSomaCalc prSoma, const std::vector<std::string> &prExcluirClasses) {
    auto EhDaClasse = [&](const TVerbaCalc &v) {
        for (const std::string &classe : prExcluirClasses)
            if (v.ClaVer(classe))
                return true;
        return false;
    };
    Currency total;
    for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais}) {
        if (!lista)
            continue;
        for (const auto &v : *lista) {
            if (EhDaClasse(*v))
                continue;
            // A special item also among the items is counted once, as one of them.
            if (lista == FVerbasEspeciais && FVerbasCalc && FVerbasCalc->GetVerba(v->wVerba))
                continue;
            // Net pay counts what the employee receives and pays: earnings (kind 0) and deductions (kind 1);
            // the other kinds are informative bases.
            const int tipo = v->GetTipoCodVer();
            if (tipo == 0 && prSoma != TSomaCalc::scDesconto)
                total += v->wValor;
            else if (tipo == 1 && prSoma == TSomaCalc::scDesconto)
                total += v->wValor;
            else if (tipo == 1 && prSoma == TSomaCalc::scLiquido)
                total -= v->wValor;
        }
    }
    return total;
}

Currency TIntCalc::SOVerbasPagaEstouro() {
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!v->GetPagaEstouro())
            continue;
        if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v->wVerba))
            ValorDaVerba(v->wVerba);
        // Signed like the net it is weighed against: a flagged deduction lessens what the overflow pays.
        if (v->GetTipoCodVer() < 2 && v->wValorCalculado)
            total += v->GetSomaValor();
    }
    return Arredonda(total, 2);
}

// --- rounding and overflow -------------------------------------------------------------------------------------------

void TIntCalc::CalcArred(std::optional<Currency> prLiquido) {
    TEmpCalc *emp = ParametrosEmpresa(FColCon, GetCODEMP());
    if (!emp || emp->GetArrEmp() == 0 || !FVerbasCalc)
        return;
    if ((FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal || FTipoFolha == TTipoCalculoRH::tcalcRescisao) && ResMes())
        return;
    const bool paraBaixo = emp->GetTipoArrEmp() > 1;
    const int verba = paraBaixo ? FColCon->GetVerbaArredDesc() : FColCon->GetVerbaArredProv();
    const Currency liquido =
        prLiquido ? *prLiquido : Totaliza(TSomaCalc::scLiquido, {paraBaixo ? "9.001.1" : "9.001.0"});
    if (liquido.IsZero()) {
        if (verba > 0)
            FVerbasCalc->DeleteVerba(verba);
        return;
    }
    const int arr = emp->GetArrEmp();
    const int64_t unidade = arr == 1 ? 1 : arr == 2 ? 5 : 10;
    // Whole units below the net pay: Int(net / unit) * unit, exactly on the raw amounts.
    const int64_t passo = Currency::FromUnits(unidade).Raw();
    const Currency inferior = Currency::FromRaw(liquido.Raw() / passo * passo);
    Currency valor = paraBaixo ? liquido - inferior : inferior + Currency::FromUnits(unidade) - liquido;
    if (valor < Currency())
        valor = -valor;
    // No rounding (a whole unit short, or a net already whole when rounding down): the item goes. Left
    // alone, the last calculation's item, which a recalculation from the grid or the stored rows brings
    // back, would stay beside a net that needs none.
    if (valor.IsZero() || valor >= Currency::FromUnits(unidade)) {
        if (verba > 0)
            FVerbasCalc->DeleteVerba(verba);
        return;
    }
    if (verba > 0) {
        TVerbaCalc *v = AdicionaSeFalta(FVerbasCalc, verba, TOrVerba::tovVerbEmp);
        v->wValor = v->wValorInt = valor;
        MarcaCalculada(*v);
    }
}

void TIntCalc::CalcEst() {
    TEmpCalc *emp = ParametrosEmpresa(FColCon, GetCODEMP());
    if (!emp || !FVerbasCalc)
        return;
    if (ResMes() && !emp->GetEstouroResEmp())
        return;
    const Currency liquido = Arredonda(Totaliza(TSomaCalc::scLiquido, {}), 2);
    const Currency pagavel = SOVerbasPagaEstouro();
    const int verba = FColCon->GetVerbaEstouroProvento();
    if (pagavel > liquido && verba > 0) {
        TVerbaCalc *v = AdicionaSeFalta(FVerbasCalc, verba, TOrVerba::tovVerbEmp);
        MarcaCalculada(*v);
        v->wValor = v->wValorInt = pagavel - liquido;
    }
}

} // namespace folha
