// The employee's private-pension launches: what the plans' items deduct in the month and on the 13th
// salary, and the private pension the IR base deducts.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace {

//! An argument as a plan code: a number, or a text holding one.
int CodigoPlano(const TArgs &prArgs, int i) {
    if (prArgs[i].Type() == VarType::Text) {
        const std::string texto = Trim(prArgs[i].AsString());
        try {
            return std::stoi(texto);
        } catch (const std::exception &) {
            throw EConvertError("'" + texto + "' não é um código de plano de previdência válido");
        }
    }
    return prArgs[i].AsInteger();
}

} // namespace

TDAOFactory *TIntCalc::LancamentosPrevComp() {
    if (!FColCon || FColCon->Eof())
        return nullptr;
    const std::string chave =
        std::to_string(GetCODEMP()) + "/" + std::to_string(GetCODCOL()) + "/" + std::to_string(FReferencia);
    if (FDAOLancPrevComp && FChaveLancPrevComp == chave)
        return FDAOLancPrevComp.get();
    if (!FDAOLancPrevComp) // one set for the run, read again for each employee
        FDAOLancPrevComp = std::make_shared<TDAOFactory>(nullptr, "", "tbLancPrevComp", "QRH_EMP_TLANCPREVCOMP");
    static const char *const colunas = "BDCODEMP, BDCODCOL, BDCODCADPREV, BDNATPREV, BDVALMENSAL, BDVAL13SAL";
    // A launch counts from its first month to its last; an open end (null or 0) keeps it in force.
    static const char *const vigente = "BDREFINI <= ? and (BDREFFIN is null or BDREFFIN = 0 or BDREFFIN >= ?)";
    const Variant ref(FReferencia);
    if (FColCon->LeuSelecao()) { // read with the selection
        const TQueryResult &todas =
            FColCon->LeituraDaSelecao("QRH_EMP_TLANCPREVCOMP", colunas, vigente, {ref, ref}, "BDSEQLANCPREV");
        FDAOLancPrevComp->CarregaLinhas(todas.columns, TCalculo::LinhasDoColaborador(todas, GetCODEMP(), GetCODCOL()));
    } else
        FDAOLancPrevComp->CommandText(std::string("select ") + colunas +
                                          " from QRH_EMP_TLANCPREVCOMP where BDCODEMP = ? and BDCODCOL = ? and " +
                                          vigente + " order by BDSEQLANCPREV",
                                      {Variant(GetCODEMP()), Variant(GetCODCOL()), ref, ref});
    FChaveLancPrevComp = chave;
    return FDAOLancPrevComp.get();
}

Currency TIntCalc::SomaLancPrev(const TArgs &prArgs, int prNatureza, const char *prColuna) {
    Currency total;
    TDAOFactory *d = LancamentosPrevComp();
    if (!d)
        return total;
    std::vector<int> planos;
    for (int i = 0; i < prArgs.Count(); ++i)
        planos.push_back(CodigoPlano(prArgs, i));
    for (d->First(); !d->Eof(); d->Next()) {
        if (d->FN("BDNATPREV").AsInteger() != prNatureza)
            continue;
        const Currency valor = d->FN(prColuna).AsCurrency();
        if (planos.empty()) {
            total += valor;
            continue;
        }
        const int plano = d->FN("BDCODCADPREV").AsInteger();
        for (int p : planos)
            if (p == plano)
                total += valor;
    }
    return total;
}

namespace {

//! The launches in force give the private pension; a contract without launches keeps the amount
//! declared on it.
Currency PrevidenciaPrivada(TDAOFactory *prLancamentos, TCalculo *prCalculo, const char *prColunaLancamento,
                            const char *prColunaContrato) {
    if (prLancamentos && !prLancamentos->IsEmpty()) {
        Currency total;
        for (prLancamentos->First(); !prLancamentos->Eof(); prLancamentos->Next())
            total += prLancamentos->FN(prColunaLancamento).AsCurrency();
        return total;
    }
    if (prCalculo && !prCalculo->Eof() && prCalculo->FindField(prColunaContrato) >= 0)
        return prCalculo->FN(prColunaContrato).AsCurrency();
    return Currency();
}

} // namespace

Currency TIntCalc::GetValorPrevidenciaPrivada() {
    if (FColCon)
        if (const std::optional<Currency> v = FColCon->GetValorPrevidenciaPrivada())
            return *v;
    return PrevidenciaPrivada(LancamentosPrevComp(), FColCon, "BDVALMENSAL", "BDVALORPREVPRIV");
}

Currency TIntCalc::GetValorPrevidenciaPrivada13() {
    if (FColCon)
        if (const std::optional<Currency> v = FColCon->GetValorPrevidenciaPrivada13())
            return *v;
    return PrevidenciaPrivada(LancamentosPrevComp(), FColCon, "BDVAL13SAL", "BDVALORPREVPRIV13");
}

// --- names -------------------------------------------------------------------------------------------------------

namespace {

// Not cached: a cache kept by the name alone would answer a later formula with the plans of the first
// one. The launches themselves are read once per employee.
const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "previdência privada",
    {
        {"VALLANCPREVCOMP", [](TIntCalc &p, TArgs &a) { return Variant(p.GetValorLancPrevComp(a)); }},
        {"VALLANCPREVFAPI", [](TIntCalc &p, TArgs &a) { return Variant(p.GetValorLancPrevFAPI(a)); }},
    });

const bool registrada13 = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pv13Salario, "previdência privada do 13º salário",
    {
        {"VALLANCPREVCOMP13", [](TIntCalc &p, TArgs &a) { return Variant(p.GetValorLancPrevComp13(a)); }},
        {"VALLANCPREVFAPI13", [](TIntCalc &p, TArgs &a) { return Variant(p.GetValorLancPrevFAPI13(a)); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"VALLANCPREVCOMP", tnMoeda, 0, -1, "códigos de plano...", "previdência complementar descontada no mês"},
    {"VALLANCPREVFAPI", tnMoeda, 0, -1, "códigos de plano...", "FAPI descontado no mês"},
    {"VALLANCPREVCOMP13", tnMoeda, 0, -1, "códigos de plano...", "previdência complementar descontada no 13º salário"},
    {"VALLANCPREVFAPI13", tnMoeda, 0, -1, "códigos de plano...", "FAPI descontado no 13º salário"},
});

} // namespace

} // namespace folha
