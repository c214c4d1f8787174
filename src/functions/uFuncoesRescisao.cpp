// Termination data for pay-item formulas: the termination preparation of the contract as flags and day
// counts (kind of notice, initiative, just cause, GRRF mode, stability, indemnified rest days) and the
// days left of an experience term.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Referencia.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uRescisaoPrepMGR.h"

#include <memory>

namespace folha {

namespace {

//! Day of the week of a date: 0 Sunday ... 6 Saturday (day 0 of the calendar is a Saturday).
int DiaSemana(TDateTime prData) { return ((prData.DateNumber() % 7) + 13) % 7; }

// Weekday numbers as DiaSemana returns them: day number 6 gives (6 + 13) % 7 = 5, a Friday, and
// day number 7 gives (0 + 13) % 7 = 6, a Saturday.
constexpr int Sexta = 5, Sabado = 6;

} // namespace

// Reads the preparation on the first request for a contract and answers later ones from FPrepResc,
// so the flag and day-count getters below cost one query per employee. The reference points at
// that one shared record: a call made after the interpreter moves to another contract overwrites
// what an earlier reference shows.
const TIntCalc::TPreparacaoRescisao &TIntCalc::PreparacaoRescisao() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Company and employee together form the key, since the record holds a single contract at a
    // time.
    if (FPrepResc.CodEmp == emp && FPrepResc.CodCol == col)
        return FPrepResc;
    // Back to defaults before reading, or a contract without a preparation would keep the previous
    // employee's notice, initiative and flags.
    FPrepResc = TPreparacaoRescisao{};
    // The key is set before the query, so a contract with no row is remembered too and is not
    // queried again on each getter.
    FPrepResc.CodEmp = emp;
    FPrepResc.CodCol = col;
    std::unique_ptr<TRescisaoPrepMGR> prep(TRescisaoPrepMGR::CreateMgr(nullptr));
    // A termination preview reads the notice of its request, not the contract's own preparation.
    if (FContrato && FContrato->FFiltro.wFiltraRescisoes == 4)
        prep->SelectPrevia(emp, col);
    else
        prep->SelectColaborador(emp, col);
    // One row is enough: if the selection brings several, the first in its order decides.
    prep->First();
    if (!prep->Eof()) {
        // Tells a preparation that was read from the defaults left when no row came.
        FPrepResc.Existe = true;
        FPrepResc.TipoAviso = prep->GetTIPOAVISOPREVIO();
        FPrepResc.DiasAvisoInd = prep->GetDIASAVISOIND();
        FPrepResc.DiasAvisoTrab = prep->GetDIASAVISOTRAB();
        FPrepResc.Iniciativa = prep->GetINICIATIVA();
        FPrepResc.GRRF = prep->GetGRRF();
        FPrepResc.JustaCausa = prep->GetJUSTACAUSA_Bool();
        FPrepResc.Estabilidade = prep->GetESTABILIDADE_Bool();
        FPrepResc.DescansoInd = prep->GetDESCANSOIND_Bool();
        FPrepResc.TrabalhaSabado = prep->GetTRABALHASABADO_Bool();
        FPrepResc.FimPrazo01 = prep->GetDATAFIMPRAZO01();
        FPrepResc.FimPrazo02 = prep->GetDATAFIMPRAZO02();
    }
    return FPrepResc;
}

// True by the kind of notice or by any indemnified days, so a mixed notice counts here and as
// worked: kind 1 with 15 days worked and 15 indemnified makes both this and
// GetAvisoPrevioTrabalhado true. Formulas must not treat the two as opposites.
bool TIntCalc::GetAvisoPrevioIndenizado() {
    return GetTipoAvisoPrevioPResc() == 0 || PreparacaoRescisao().DiasAvisoInd > 0;
}
bool TIntCalc::GetAvisoPrevioTrabalhado() {
    const auto &p = PreparacaoRescisao();
    return p.TipoAviso == 1 || p.DiasAvisoTrab > 0;
}
bool TIntCalc::GetAvisoPrevioDescontado() { return PreparacaoRescisao().TipoAviso == 2; }
bool TIntCalc::GetAvisoPrevioDispensado() { return PreparacaoRescisao().TipoAviso == 3; }
bool TIntCalc::GetAvisoPrevioSemData() { return PreparacaoRescisao().TipoAviso == 4; }
int TIntCalc::GetDiasAvisoIndenizado() { return PreparacaoRescisao().DiasAvisoInd; }
int TIntCalc::GetDiasAvisoTrabalhado() { return PreparacaoRescisao().DiasAvisoTrab; }
// Not the negation of GetIniciativaEmpresa: initiative 2, which GetDiasEstabRedSusp also accepts,
// makes both false.
bool TIntCalc::GetIniciativaColaborador() { return PreparacaoRescisao().Iniciativa == 0; }
bool TIntCalc::GetIniciativaEmpresa() { return PreparacaoRescisao().Iniciativa == 1; }
bool TIntCalc::GetJustaCausa() { return PreparacaoRescisao().JustaCausa; }
// The preparation keeps no value of its own for the indemnity of an experience contract: the name
// follows the just-cause flag, as formulas written for it expect.
bool TIntCalc::GetIndenizacaoContratoExp() { return PreparacaoRescisao().JustaCausa; }
bool TIntCalc::GetGRRFExpSEFIP() { return PreparacaoRescisao().GRRF == 0; }
bool TIntCalc::GetGRRFEmitirGRRF() { return PreparacaoRescisao().GRRF == 1; }
bool TIntCalc::GetGRRFExSEFIP_EmGRRF() { return PreparacaoRescisao().GRRF == 2; }
bool TIntCalc::GetEstabilidade() { return PreparacaoRescisao().Estabilidade; }
bool TIntCalc::GetPagaDescansoIndenizado() { return PreparacaoRescisao().DescansoInd; }

// A month qualifies by the dismissal itself or by the projected end of the notice. With no
// contract loaded the answer is false, which also spares GetDiasDescansoIndenizado from reading
// FContrato.
bool TIntCalc::RescisaoOuProjecaoNoMes() {
    if (!FContrato || FContrato->Eof())
        return false;
    return FContrato->GetDemitidoNoMes() || FContrato->GetProjecaoAvisoNoMes();
}

// Rest days that directly follow the dismissal, by its weekday. The DescansoInd flag plays no part
// in the count; formulas read it separately as pagadescansoind.
int TIntCalc::GetDiasDescansoIndenizado() {
    if (!RescisaoOuProjecaoNoMes())
        return 0;
    // The weekday comes from the dismissal date even when the month qualified only through the
    // projected notice.
    const TDateTime resc = FContrato->GetDataRescisao();
    if (resc.IsNull())
        return 0;
    switch (DiaSemana(resc)) {
    case Sexta:
        // A Friday dismissal leaves Saturday and Sunday, 2 days; for someone who works Saturdays
        // it gives none, while a Saturday dismissal gives 1, the Sunday.
        return PreparacaoRescisao().TrabalhaSabado ? 0 : 2;
    case Sabado:
        return 1;
    default:
        return 0;
    }
}

// Days from the termination to the end of the experience term still running, 0 when none is. With
// terms ending on days 100 and 145, a termination on day 90 gives 10 and one on day 110 gives 35.
// Both comparisons are strict, so day 100 itself gives 0, and the second term counts only after a
// first one that has an end date.
int TIntCalc::PrazoExp() {
    if (!FContrato || FContrato->Eof())
        return 0;
    const TDateTime resc = FContrato->GetDataRescisao();
    if (resc.IsNull())
        return 0;
    const auto &p = PreparacaoRescisao();
    const int dia = resc.DateNumber();
    TDateTime fim;
    if (!p.FimPrazo01.IsNull() && p.FimPrazo01.DateNumber() > dia)
        fim = p.FimPrazo01;
    else if (!p.FimPrazo01.IsNull() && p.FimPrazo01.DateNumber() < dia && !p.FimPrazo02.IsNull() &&
             p.FimPrazo02.DateNumber() > dia)
        fim = p.FimPrazo02;
    // The termination day itself is not counted, hence no + 1.
    return fim.IsNull() ? 0 : fim.DateNumber() - dia;
}

namespace {

using enum TCacheNome;

Variant Sim(bool b) { return Variant(b); }

// The constant exists for its initializer, which registers the names when the program loads; the
// lambdas run later, with the interpreter of the formula being evaluated. Each entry's declared
// VarType has to agree with the Variant its lambda returns.
const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvRescisao, "rescisão",
    {
        {"motivorescisao",
         [](TIntCalc &p, TArgs &) {
             // The code is an integer but the name is declared as Money, so it is converted to
             // whole units; without a current employee it is 0.
             return Variant(Currency::FromUnits(p.FColCon && !p.FColCon->Eof() ? p.FColCon->GetCodPRes() : 0));
         },
         cnCalculado, VarType::Money},
        {"iniciativacolaborador", [](TIntCalc &p, TArgs &) { return Sim(p.GetIniciativaColaborador()); }, cnCalculado,
         VarType::Boolean},
        {"iniciativaempresa", [](TIntCalc &p, TArgs &) { return Sim(p.GetIniciativaEmpresa()); }, cnCalculado,
         VarType::Boolean},
        {"justacausa", [](TIntCalc &p, TArgs &) { return Sim(p.GetJustaCausa()); }, cnCalculado, VarType::Boolean},
        {"indenizacaocontratoexp", [](TIntCalc &p, TArgs &) { return Sim(p.GetIndenizacaoContratoExp()); },
         cnCalculado, VarType::Boolean},
        {"estabilidade", [](TIntCalc &p, TArgs &) { return Sim(p.GetEstabilidade()); }, cnCalculado,
         VarType::Boolean},
        {"avisoprevioindenizado", [](TIntCalc &p, TArgs &) { return Sim(p.GetAvisoPrevioIndenizado()); },
         cnCalculado, VarType::Boolean},
        {"avisopreviotrabalhado", [](TIntCalc &p, TArgs &) { return Sim(p.GetAvisoPrevioTrabalhado()); },
         cnCalculado, VarType::Boolean},
        {"avisopreviodescontado", [](TIntCalc &p, TArgs &) { return Sim(p.GetAvisoPrevioDescontado()); },
         cnCalculado, VarType::Boolean},
        {"avisopreviodispensado", [](TIntCalc &p, TArgs &) { return Sim(p.GetAvisoPrevioDispensado()); },
         cnCalculado, VarType::Boolean},
        {"avisopreviosemdata", [](TIntCalc &p, TArgs &) { return Sim(p.GetAvisoPrevioSemData()); }, cnCalculado,
         VarType::Boolean},
        {"diasavisopreviotrab", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasAvisoTrabalhado()); },
         cnCalculado, VarType::Integer},
        {"diasavisoprevioind", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasAvisoIndenizado()); },
         cnCalculado, VarType::Integer},
        {"diasdescansoind", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasDescansoIndenizado()); },
         cnCalculado, VarType::Integer},
        {"pagadescansoind", [](TIntCalc &p, TArgs &) { return Sim(p.GetPagaDescansoIndenizado()); }, cnCalculado,
         VarType::Boolean},
        {"grrfexpsefip", [](TIntCalc &p, TArgs &) { return Sim(p.GetGRRFExpSEFIP()); }, cnCalculado,
         VarType::Boolean},
        {"grrfemitirgrrf", [](TIntCalc &p, TArgs &) { return Sim(p.GetGRRFEmitirGRRF()); }, cnCalculado,
         VarType::Boolean},
        {"grrfexpsefipemigrrf", [](TIntCalc &p, TArgs &) { return Sim(p.GetGRRFExSEFIP_EmGRRF()); }, cnCalculado,
         VarType::Boolean},
        {"prazoexp", [](TIntCalc &p, TArgs &) { return Variant(p.PrazoExp()); }, cnCalculado, VarType::Integer},
        {"meses13indenizado",
         [](TIntCalc &p, TArgs &) { return Variant(Currency::FromUnits(p.Meses13Indenizado())); }, cnCalculado,
         VarType::Money},
        // The FGTS balance of the termination and its fine rate, for the informative fine item.
        {"saldofgtsresc",
         [](TIntCalc &p, TArgs &) {
             // Without a current employee the balance is zero, and no column is read past the end
             // of the data.
             return Variant(p.FColCon && !p.FColCon->Eof() ? p.FColCon->GetSaldoFgts() : Currency());
         },
         cnCalculado, VarType::Money},
        {"percmultafgtsresc",
         [](TIntCalc &p, TArgs &) {
             return Variant(p.FColCon && !p.FColCon->Eof() ? p.FColCon->GetPercMulta40() : Currency());
         },
         cnCalculado, VarType::Money},
        {"temdireito13rescisao",
         [](TIntCalc &p, TArgs &) {
             TArgs sem;
             // ResMes comes first, so the 13th-salary months are worked out only in a termination
             // month. The empty argument list asks for meses13 as a formula would without
             // parameters.
             return Sim(p.ResMes() && p.fMeses13("meses13", sem) != 0);
         },
         cnCalculadoRef0, VarType::Boolean},
    });

} // namespace

} // namespace folha
