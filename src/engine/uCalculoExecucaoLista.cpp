// The road fed by a list of items instead of the configuration: a calculation grid or stored items.
#include "engine/uCalculo.h"

#include "engine/uConsisteVerbas.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbasNao.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <exception>
#include <memory>
#include <utility>

namespace folha {

// Gives two separate answers. A false return abandons the employee with nothing posted; a true
// return with prContinua false skips the assembly and the calculation, but the caller still goes
// through FimExecuteCalc.
bool TCalculo::InicioExecuteCalc(bool &prContinua) {
    FDadosIR_Simpl_FN->InicializaDados();
    FDadosIR_Simpl_FE->InicializaDados();
    FDadosIR_Simpl_13->InicializaDados();
    if (FDAOContratoInterm)
        FDAOContratoInterm->SearchNearest("BDCODEMP;BDCODCOL", {Variant(GetCODEMP()), Variant(GetCODCOL())});
    // SearchNearest can stop on another employee's row when this one has none, so company and
    // employee are compared again. An intermittent contract without a row of its own is not
    // calculated.
    if (GetContratoIntermitente() && !(FDAOContratoInterm && !FDAOContratoInterm->Eof() &&
                                       FDAOContratoInterm->FN("BDCODEMP").AsInteger() == GetCODEMP() &&
                                       FDAOContratoInterm->FN("BDCODCOL").AsInteger() == GetCODCOL()))
        return false;
    // Stays false until BeforeCalcula has let the calculation go on, so that a refused employee is
    // not marked as calculated.
    FExecutoCalculo = false;
    prContinua = true;
    if (FControlaParcelaCT)
        FControlaParcelaCT->Clear();
    if (!EstaImportandoConcorrentes())
        BeforeCalcula(prContinua);
    if (prContinua) {
        FExecutoCalculo = true;
        // The item assembly comes last because it copies the current proportion, FPropCalc, into
        // items it adds. While competing entries are being imported, neither BeforeCalcula nor the
        // assembly runs.
        PosicionaTabelas();
        SetProporc();
        if (!EstaImportandoConcorrentes())
            MontaVerbas();
    }
    return true;
}

// The four steps run in this order even when the calculation was refused; each receives the flag
// and has to decide by it.
void TCalculo::FimExecuteCalc(bool prContinua) {
    AfterCalcula(prContinua);
    BeforePostCalculo(prContinua);
    PostaCalculo(prContinua);
    AfterPostCalculo(prContinua);
}

// The configured items are assembled first and then fitted to the grid: those it lacks are
// removed, those it shares take its frozen parts, and those only it has are added. The formulas
// run after that, so they see the final list. A null grid leaves the configured items as they are.
void TCalculo::ExecuteCalc(TListaVerbasGrid *prListaVerbasGrid) {
    bool continua = true;
    if (!InicioExecuteCalc(continua))
        return;
    if (continua && prListaVerbasGrid) {
        // The grid decides which items stay: its frozen parts, order and origin win.
        for (int i = 0; i < FVerbas->Count();) {
            TVerbaCalc *v = FVerbas->GetItem(i);
            const TVerbaGrid *g = prListaVerbasGrid->GetVerba(v->wVerba);
            if (!g) {
                // The index does not advance after a removal, since the next item has moved into
                // this position.
                FVerbas->Delete(i);
                continue;
            }
            // Only a frozen part takes the grid's number, in the final field and in its "Int"
            // counterpart alike. A part that is not frozen keeps what the assembly gave it.
            if (g->IgnReferenciaVerba())
                v->wRef = v->wRefInt = Currency::FromDouble(g->ReferenciaVerba());
            if (g->IgnRefAuxiliarVerba())
                v->wRefAux = v->wRefAuxInt = Currency::FromDouble(g->ReferenciaAuxVerba());
            if (g->IgnValorVerba())
                v->wValor = v->wValorInt = Currency::FromDouble(g->ValorVerba());
            // The flags are copied whether set or not, so the grid can also release a part that
            // was frozen before.
            v->wIgFormRefAux = g->IgnRefAuxiliarVerba();
            v->wIgFormRef = g->IgnReferenciaVerba();
            v->wIgFormVal = g->IgnValorVerba();
            v->wOrVerba = g->OrigemVerba();
            ++i;
        }
        // Second pass, for items the configuration did not bring. They have no configured formulas
        // or values to fall back on, so all three numbers and the formulas come from the grid,
        // frozen or not.
        for (const auto &g : *prListaVerbasGrid) {
            if (FVerbas->GetVerba(g->CodVerba()))
                continue;
            const Currency ref = Currency::FromDouble(g->ReferenciaVerba()),
                           refAux = Currency::FromDouble(g->ReferenciaAuxVerba()),
                           valor = Currency::FromDouble(g->ValorVerba());
            TVerbaCalc *v = FVerbas->AddVerba(g->CodVerba(), ref, valor, ref, valor, refAux, g->OrigemVerba(), "");
            // The call above takes both copies of the reference and of the value, but only one of
            // the auxiliary reference; the second is set here.
            v->wRefAuxInt = refAux;
            v->wIgFormRefAux = g->IgnRefAuxiliarVerba();
            v->wIgFormRef = g->IgnReferenciaVerba();
            v->wIgFormVal = g->IgnValorVerba();
            v->wFormRef = g->FormReferencia();
            v->wFormRefAux = g->FormRefAuxiliar();
            v->SetwFormVal(g->FormValor());
            for (const std::string &base : g->ListaVerbasBase())
                v->AddVerbaBase(std::atoi(base.c_str()));
        }
    }
    if (continua)
        if (TIntCalc *interpretador = GetIntCalc())
            interpretador->Calcula();
    FimExecuteCalc(continua);
}

// The same fitting as ExecuteCalc, but against stored rows read through a dataset cursor. An
// employee without stored rows takes the ordinary road, Execute.
void TCalculo::ExecuteCalcGeral(TDAOFactory *prListaVerbas) {
    const Variant emp(GetCODEMP()), col(GetCODCOL());
    const auto linhaDoColaborador = [&] {
        return !prListaVerbas->Eof() && prListaVerbas->FN("BDCODEMP").AsInteger() == emp.AsInteger() &&
               prListaVerbas->FN("BDCODCOL").AsInteger() == col.AsInteger();
    };
    // Searching with item code 0 lands on the employee's first stored item, or on someone else's
    // row when he has none, which the last test detects.
    if (!prListaVerbas || !prListaVerbas->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(0)}) ||
        !linhaDoColaborador()) {
        Execute();
        return;
    }
    bool continua = true;
    if (!InicioExecuteCalc(continua))
        return;
    if (continua) {
        // Reads whatever row is current, so the dataset must already stand on the item's row when
        // this is called.
        const auto copiaCongelados = [&](TVerbaCalc &v) {
            v.wIgFormRef = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFVFN").AsString());
            v.wIgFormRefAux = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFAVFN").AsString());
            v.wIgFormVal = tabela::TextoParaBool(prListaVerbas->FN("BDIGNVALVFN").AsString());
            if (v.wIgFormRef)
                v.wRef = v.wRefInt = prListaVerbas->FN("BDREFVFN").AsCurrency();
            if (v.wIgFormRefAux)
                v.wRefAux = v.wRefAuxInt = prListaVerbas->FN("BDREFAUXVFN").AsCurrency();
            if (v.wIgFormVal)
                v.wValor = v.wValorInt = prListaVerbas->FN("BDVALVFN").AsCurrency();
            v.wOrVerba = TOrVerba(prListaVerbas->FN("BDORVERBAFN").AsInteger());
        };
        for (int i = 0; i < FVerbas->Count();) {
            TVerbaCalc *v = FVerbas->GetItem(i);
            if (!prListaVerbas->SearchKey("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(v->wVerba)})) {
                FVerbas->Delete(i);
                continue;
            }
            copiaCongelados(*v);
            ++i;
        }
        // The searches of the first pass moved the cursor, so it goes back to the employee's first
        // row before the walk.
        prListaVerbas->SearchNearest("BDCODEMP;BDCODCOL;BDCODVER", {emp, col, Variant(0)});
        for (; linhaDoColaborador(); prListaVerbas->Next()) {
            const int codigo = prListaVerbas->FN("BDCODVER").AsInteger();
            // This skips the items handled in the first pass and also a second row of the same
            // code, because the first one has just been added.
            if (FVerbas->GetVerba(codigo))
                continue;
            // An added item takes all stored numbers even where the row does not freeze them; a
            // kept item takes only the frozen ones.
            const Currency ref = prListaVerbas->FN("BDREFVFN").AsCurrency(),
                           refAux = prListaVerbas->FN("BDREFAUXVFN").AsCurrency(),
                           valor = prListaVerbas->FN("BDVALVFN").AsCurrency();
            TVerbaCalc *v = FVerbas->AddVerba(codigo, ref, valor, ref, valor, refAux,
                                              TOrVerba(prListaVerbas->FN("BDORVERBAFN").AsInteger()), "");
            v->wRefAuxInt = refAux;
            copiaCongelados(*v);
            v->wRef = v->wRefInt = ref, v->wRefAux = v->wRefAuxInt = refAux, v->wValor = v->wValorInt = valor;
        }
    }
    if (continua)
        if (TIntCalc *interpretador = GetIntCalc())
            interpretador->Calcula();
    FimExecuteCalc(continua);
}

} // namespace folha
