// Vacation at termination: the days of each acquisition period still due when the contract ends
// (expired, due in double, proportional), the days already given in those periods, and the days that
// the projection of an indemnified notice adds to them. The periods are those of uPeriodoAquisitivo.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "engine/uVocabulario.h"
#include "platform/Referencia.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <array>
#include <vector>

namespace folha {

namespace {

constexpr std::array<const char *, 4> NomesResc = {"diasferrescprop", "diasferrescvenc", "diasferrescdob",
                                                   "diasferrescpagperant"};

//! The end of the termination's indemnified notice (null when the contract has none).
TDateTime ProjecaoDoAviso(TRHCOLAB_CONTR &prContrato) {
    return prContrato.FindField("BDPROJECAOAVISO") >= 0 ? prContrato.FN("BDPROJECAOAVISO").AsDateTime() : TDateTime();
}

} // namespace

Currency TIntCalc::GetDiasFeriasResc(const std::string &prNome) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    std::array<Currency, 4> dias{};
    const TDateTime resc = FContrato && !FContrato->Eof() ? FContrato->GetDataRescisao() : TDateTime();
    if (!resc.IsNull())
        for (const TPeriodoAquisitivoData &per :
             PeriodosAquisitivosAte(*this, FContrato->GetDATAADMCOL(), resc, ProjecaoDoAviso(*FContrato))) {
            if (per.Perdido)
                continue;
            dias[size_t(per.Tipo)] += per.Liquido;
            dias[3] += Currency::FromUnits(per.Dados());
        }
    Currency resposta;
    for (size_t i = 0; i < dias.size(); ++i) {
        FListaForm.Add(FReferencia, NomesResc[i], Variant(dias[i]));
        if (prNome == NomesResc[i])
            resposta = dias[i];
    }
    return resposta;
}

Currency TIntCalc::DiasFeriasIndenizado() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "diasFeriasIndenizado", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    Currency dias;
    if (RescisaoOuProjecaoNoMes()) {
        const TDateTime resc = FContrato->GetDataRescisao(), proj = FContrato->FN("BDPROJECAOAVISO").AsDateTime();
        if (!resc.IsNull() && !proj.IsNull() && proj > resc) {
            const TDateTime adm = FContrato->GetDATAADMCOL();
            const std::vector<TPeriodoAquisitivoData> naRescisao = PeriodosAquisitivosAte(*this, adm, resc, proj);
            // What each period not lost is worth at the projection, less what it was worth at the
            // termination (a period the notice opens was worth nothing then; one it completes is
            // already due whole at the termination, with the expired vacation).
            for (const TPeriodoAquisitivoData &per : PeriodosAquisitivosAte(*this, adm, proj)) {
                if (per.Perdido)
                    continue;
                dias += per.Liquido;
                for (const TPeriodoAquisitivoData &antes : naRescisao)
                    if (antes.Ini == per.Ini && !antes.Perdido)
                        dias -= antes.Liquido;
            }
            dias = std::max(dias, Currency());
        }
    }
    FListaForm.Add(FReferencia, "diasFeriasIndenizado", Variant(dias));
    return dias;
}

Currency TIntCalc::MesesFeriasIndenizado() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "mesesFeriasIndenizado", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    // 2.5 days a month: 30 days are 12 months.
    const Currency dias = DiasFeriasIndenizado();
    const Currency meses = dias > Currency() ? dias * int64_t{2} / int64_t{5} : Currency();
    FListaForm.Add(FReferencia, "mesesFeriasIndenizado", Variant(meses));
    return meses;
}

namespace {

using enum TCacheNome;

//! A percentage of the contract's additionals; a contract without the column has none.
Currency Percentual(TIntCalc &p, const char *prColuna) {
    TCalculo *contrato = p.FColCon;
    if (!contrato || contrato->Eof() || contrato->FindField(prColuna) < 0)
        return Currency();
    return contrato->FN(prColuna).AsCurrency();
}

//! Days of a kind above 0 and the additional's percentage above 0 (read only when there are days).
bool DiasComAdicional(Currency prDias, TIntCalc &p, const char *prColuna) {
    return prDias > Currency() && Percentual(p, prColuna) > Currency();
}

constexpr const char *Insalub = "BDPERCADICINSALUB", *Pericul = "BDPERCADICPERICUL", *Noturno = "BDPERCADICNOTURNO";

Currency Meses13(TIntCalc &p) {
    TArgs sem;
    return Currency::FromUnits(p.fMeses13("meses13", sem));
}

#define FOLHA_ADIC(NOME, DIAS, COLUNA)                                                                                 \
    {                                                                                                                  \
        NOME, [](TIntCalc &p, TArgs &) { return Variant(DiasComAdicional(DIAS, p, COLUNA)); }, cnCalculado,            \
            VarType::Boolean                                                                                           \
    }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvPreparacaoRescisao, "férias na rescisão",
    {
        {"diasferrescprop", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Prop()); }, cnCalculado,
         VarType::Money},
        {"diasferrescvenc", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Venc()); }, cnCalculado,
         VarType::Money},
        {"diasferrescdob", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Dobr()); }, cnCalculado,
         VarType::Money},
        {"diasferrescpagperant", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_PagPerAnt()); },
         cnCalculado, VarType::Money},
        {"diasFeriasIndenizado", [](TIntCalc &p, TArgs &) { return Variant(p.DiasFeriasIndenizado()); }, cnCalculado,
         VarType::Money},
        {"mesesFeriasIndenizado", [](TIntCalc &p, TArgs &) { return Variant(p.MesesFeriasIndenizado()); }, cnCalculado,
         VarType::Money},
        FOLHA_ADIC("feriasproprescadicins", p.GetDiasFeriasResc_Prop(), Insalub),
        FOLHA_ADIC("feriasproprescadicper", p.GetDiasFeriasResc_Prop(), Pericul),
        FOLHA_ADIC("feriasproprescadicnot", p.GetDiasFeriasResc_Prop(), Noturno),
        FOLHA_ADIC("feriasvencrescadicins", p.GetDiasFeriasResc_Venc(), Insalub),
        FOLHA_ADIC("feriasvencrescadicper", p.GetDiasFeriasResc_Venc(), Pericul),
        FOLHA_ADIC("feriasvencrescadicnot", p.GetDiasFeriasResc_Venc(), Noturno),
        FOLHA_ADIC("feriasdobrescadicins", p.GetDiasFeriasResc_Dobr(), Insalub),
        FOLHA_ADIC("feriasdobrescadicper", p.GetDiasFeriasResc_Dobr(), Pericul),
        FOLHA_ADIC("feriasdobrescadicnot", p.GetDiasFeriasResc_Dobr(), Noturno),
        FOLHA_ADIC("meses13rescadicins", Meses13(p), Insalub),
        FOLHA_ADIC("meses13rescadicper", Meses13(p), Pericul),
        FOLHA_ADIC("meses13rescadicnot", Meses13(p), Noturno),
    });

#undef FOLHA_ADIC

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"diasferrescprop", tnDias, 0, 0, "", "dias de férias proporcionais na rescisão"},
    {"diasferrescvenc", tnDias, 0, 0, "", "dias de férias vencidas na rescisão"},
    {"diasferrescdob", tnDias, 0, 0, "", "dias de férias em dobro na rescisão"},
    {"diasferrescpagperant", tnDias, 0, 0, "", "dias de férias já concedidos nos períodos da rescisão"},
    {"diasFeriasIndenizado", tnDias, 0, 0, "", "dias de férias ganhos na projeção do aviso prévio indenizado"},
    {"mesesFeriasIndenizado", tnDias, 0, 0, "", "avos de férias ganhos na projeção do aviso prévio indenizado"},
    {"feriasproprescadicins", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional de insalubridade"},
    {"feriasproprescadicper", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional de periculosidade"},
    {"feriasproprescadicnot", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional noturno"},
    {"feriasvencrescadicins", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional de insalubridade"},
    {"feriasvencrescadicper", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional de periculosidade"},
    {"feriasvencrescadicnot", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional noturno"},
    {"feriasdobrescadicins", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional de insalubridade"},
    {"feriasdobrescadicper", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional de periculosidade"},
    {"feriasdobrescadicnot", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional noturno"},
    {"meses13rescadicins", tnLogico, 0, 0, "", "13º salário na rescisão com adicional de insalubridade"},
    {"meses13rescadicper", tnLogico, 0, 0, "", "13º salário na rescisão com adicional de periculosidade"},
    {"meses13rescadicnot", tnLogico, 0, 0, "", "13º salário na rescisão com adicional noturno"},
});

} // namespace

} // namespace folha
