// Termination data for pay-item formulas: whether the termination falls in the month, the court
// injunctions that exempt the indemnified notice from INSS, the stability days of the emergency
// reduction and suspension agreements (the notice average of an intermittent worker is answered with
// the interpreter's intermittent items, uIntCalcIntermitente.cpp).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uEmpCalc.h"

#include <algorithm>
#include <string>

namespace folha {

namespace {

//! One injunction name: the contract value that grants it, and the company value that grants it when
//! the contract defers to the company (contract value 1).
struct TLiminar {
    int Contrato, Empresa;
};

//! The company's injunction code; 0 when the company column holds no code.
int LiminarEmpresa(TIntCalc &p) {
    TEmpCalc *emp = p.FColCon ? p.FColCon->GetDAOEmp() : nullptr;
    if (!emp || !emp->SearchKeyRefEmp(p.GetCODEMP()) || emp->FindField("BDLIMINARAVPREVEMP") < 0)
        return 0;
    const std::string t = Trim(emp->FN("BDLIMINARAVPREVEMP").AsString());
    return !t.empty() && t.size() < 6 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })
               ? std::stoi(t)
               : 0;
}

//! An injunction applies only to an indemnified notice: the preparation's notice kind is "indemnified",
//! or it has indemnified days.
template <int Contrato, int Empresa> Variant Liminar(TIntCalc &p, TArgs &) {
    if (!p.FColCon || p.FColCon->Eof() || !p.GetAvisoPrevioIndenizado())
        return Variant(false);
    const int contrato =
        p.FColCon->FindField("BDLIMINARAVPREVIOIND") >= 0 ? p.FColCon->FN("BDLIMINARAVPREVIOIND").AsInteger() : 0;
    return Variant(contrato == Contrato || (contrato == 1 && LiminarEmpresa(p) == Empresa));
}

//! Stability days of the agreements of a rate (50, 75 or 100), of reduction or, with the second argument
//! true, of suspension; kept under reference 0 and the argument list.
Variant DiasEstabRedSusp(TIntCalc &p, TArgs &a) {
    const std::string nome = "diasestabilidadeRedSusp";
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(0, nome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).Value().AsInteger());
    const int taxa = a.Count() > 0 ? a[0].AsInteger() : 0;
    const bool suspensao = a.Count() > 1 && a[1].AsBoolean();
    const int dias = p.FColCon ? p.FColCon->DiasEstabRedSusp(taxa, suspensao) : p.GetDiasEstabRedSusp(taxa, suspensao);
    p.FListaForm.Add(0, nome, Variant(dias), &a);
    return Variant(dias);
}

using enum TCacheNome;

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvRescisao, "rescisão: liminares e estabilidade",
    {
        // ResMes keeps the flag in the cache itself.
        {"rescmes", [](TIntCalc &p, TArgs &) { return Variant(p.ResMes()); }},
        {"liminaravprevindseg", Liminar<2, 1>, cnCalculado, VarType::Boolean},
        {"liminaravprevindpat", Liminar<3, 2>, cnCalculado, VarType::Boolean},
        {"liminaravprevindambos", Liminar<4, 3>, cnCalculado, VarType::Boolean},
        {"liminaravprevindseg13", Liminar<5, 4>, cnCalculado, VarType::Boolean},
        {"liminaravprevindpat13", Liminar<6, 5>, cnCalculado, VarType::Boolean},
        {"liminaravprevindambos13", Liminar<7, 6>, cnCalculado, VarType::Boolean},
        {"diasestabilidadeRedSusp", DiasEstabRedSusp},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"rescmes", tnLogico, 0, 0, "", "a rescisão ou a projeção do aviso prévio cai no mês"},
    {"liminaravprevindseg", tnLogico, 0, 0, "", "liminar isenta do INSS do segurado o aviso prévio indenizado"},
    {"liminaravprevindpat", tnLogico, 0, 0, "", "liminar isenta do INSS patronal o aviso prévio indenizado"},
    {"liminaravprevindambos", tnLogico, 0, 0, "", "liminar isenta dos dois INSS o aviso prévio indenizado"},
    {"liminaravprevindseg13", tnLogico, 0, 0, "", "liminar isenta do INSS do segurado o 13º do aviso indenizado"},
    {"liminaravprevindpat13", tnLogico, 0, 0, "", "liminar isenta do INSS patronal o 13º do aviso indenizado"},
    {"liminaravprevindambos13", tnLogico, 0, 0, "", "liminar isenta dos dois INSS o 13º do aviso indenizado"},
    {"diasestabilidadeRedSusp", tnInteiro, 1, 2, "percentual, suspensão",
     "dias de estabilidade dos acordos de redução (ou suspensão) do percentual"},
});

} // namespace

} // namespace folha
