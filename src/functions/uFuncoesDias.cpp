// Days of the month and days worked: the divisor of proportional items (a commercial month of 30 days
// or the calendar days, as the company's proportion settings and the month's events say) and the days
// the employee worked of it. The counts themselves are those of uDiasMes, over the employee's month as
// the interpreter sees it (DadosMes); day counts travel as amounts with four decimals.
#include "engine/uCalculo.h"
#include "engine/uDiasMes.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace folha {

namespace {

//! The day of a contract date when it falls in the reference month, else 0.
int DiaNoMes(TIntCalc &p, TDateTime d) { return !d.IsNull() && d.Referencia() == p.FReferencia ? d.Day() : 0; }

proporcionalidade::TOpcoesDias Opcoes(bool prSit, bool prFer, bool prAdm, bool prResc, bool prMeses13 = false,
                                      bool prFal = false, bool prTran = true, bool prFalPer = false) {
    proporcionalidade::TOpcoesDias o;
    o.Sit = prSit;
    o.Fer = prFer;
    o.Adm = prAdm;
    o.Resc = prResc;
    o.Meses13 = prMeses13;
    o.Fal = prFal;
    o.Tran = prTran;
    o.FalPer = prFalPer;
    return o;
}

//! The employee's month with the unjustified absences, read only when a count asks for them.
proporcionalidade::TDadosMes DadosComFaltas(TIntCalc &p, bool prFal, bool prFalPer) {
    proporcionalidade::TDadosMes d = p.DadosMes();
    if (prFal) {
        if (prFalPer)
            d.DiasFaltasNJPeriodo = p.DiasFaltasNJPeriodo();
        else
            d.DiasFalNaoJust = p.DiasFalNaoJust();
    }
    return d;
}

} // namespace

int TIntCalc::DiaAdm() { return FContrato && !FContrato->Eof() ? DiaNoMes(*this, FContrato->GetDATAADMCOL()) : 0; }

int TIntCalc::DiaRes() { return FContrato && !FContrato->Eof() ? DiaNoMes(*this, FContrato->GetDataRescisao()) : 0; }

TDateTime TIntCalc::GetDataProjecaoAvisoPrevio() {
    return FContrato && !FContrato->Eof() ? FContrato->FN("BDPROJECAOAVISO").AsDateTime() : TDateTime();
}

int TIntCalc::DiaProj() { return DiaNoMes(*this, GetDataProjecaoAvisoPrevio()); }

const TIntCalc::TPeriodosDaEmpresa &TIntCalc::PeriodosDaEmpresa(int prCodEmp) {
    auto it = FPeriodosDaEmpresa.find(prCodEmp);
    if (it != FPeriodosDaEmpresa.end())
        return it->second;
    TPeriodosDaEmpresa p;
    const Variant emp(prCodEmp);
    for (const auto &r : ConexaoAtual()
                             ->Query("select BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL from QRH_EMP_TREDUCAOCOL "
                                     "where BDCODEMP = ? and BDDATAINIREDSAL is not null",
                                     {emp})
                             .rows)
        p.Reducoes[r[0].AsInteger()].emplace_back(r[1].AsDateTime().YYYYMMDD(),
                                                  r[2].IsNull() ? 99999999 : r[2].AsDateTime().YYYYMMDD());
    for (const auto &r : ConexaoAtual()
                             ->Query("select BDCODCOLDEST, BDDATATRF from QRH_EMP_TTRANSCOL where BDCODEMPDEST = ? "
                                     "and BDDATATRF is not null",
                                     {emp})
                             .rows)
        p.Transferencias[r[0].AsInteger()].push_back(r[1].AsDateTime().YYYYMMDD());
    return FPeriodosDaEmpresa.emplace(prCodEmp, std::move(p)).first->second;
}

bool TIntCalc::GetReducaoMes() {
    // The agreements are read with the calculation's database: without a calculation there is none.
    if (!FColCon)
        return false;
    const auto &reducoes = PeriodosDaEmpresa(GetCODEMP()).Reducoes;
    const auto it = reducoes.find(GetCODCOL());
    if (it == reducoes.end())
        return false;
    const int ini = PrimeiroDiaMes(FReferencia).YYYYMMDD(), fim = UltimoDiaMes(FReferencia).YYYYMMDD();
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::pair<int, int> &a) { return a.first <= fim && a.second >= ini; });
}

int TIntCalc::DiaTransEnt() {
    // Transfers are read with the calculation's database: without a calculation there is none.
    if (!FColCon || !FContrato || FContrato->Eof())
        return 0;
    const auto &transferencias = PeriodosDaEmpresa(GetCODEMP()).Transferencias;
    const auto it = transferencias.find(GetCODCOL());
    if (it == transferencias.end())
        return 0;
    // The employee's contract in this company is the destination of a transfer made in the month (the
    // latest one when there are several); the transfer day is the first day worked here.
    const int ini = PrimeiroDiaMes(FReferencia).YYYYMMDD(), fim = UltimoDiaMes(FReferencia).YYYYMMDD();
    int ultima = 0;
    for (int d : it->second)
        if (d >= ini && d <= fim)
            ultima = std::max(ultima, d);
    return ultima % 100;
}

int TIntCalc::DiasFerMesAntTrans() {
    const int dia = DiaTransEnt();
    TDAOFactory *fer = FDAOFer;
    if (dia <= 1 || !fer || fer->IsEmpty())
        return 0;
    const int primeiro = PrimeiroDiaMes(FReferencia).DateNumber(), antes = primeiro + dia - 1;
    std::vector<bool> dias(size_t(dia - 1), false);
    ParaCadaLinhaDoColaborador(fer, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        const TDateTime ini = fer->FN("BDINIPERGOZOFE").AsDateTime(), fim = fer->FN("BDFIMPERGOZOFE").AsDateTime();
        if (ini.IsNull()) // a vacation not scheduled yet has no days
            return;
        const int de = std::max(primeiro, ini.DateNumber());
        const int ate = std::min(antes - 1, fim.IsNull() ? antes - 1 : fim.DateNumber());
        for (int d = de; d <= ate; ++d)
            dias[size_t(d - primeiro)] = true;
    });
    return int(std::count(dias.begin(), dias.end(), true));
}

Currency TIntCalc::DiasFalNaoJust() { return Currency::FromUnits(FaltasNoMes(FReferencia)); }

Currency TIntCalc::DiasFaltasNJPeriodo() {
    // The calculation's period; without one, the reference month.
    TDateTime ini = PrimeiroDiaMes(FReferencia), fim = UltimoDiaMes(FReferencia);
    if (FColCon && !FColCon->GetDataFim().IsNull() && !FColCon->FDataIni.IsNull()) {
        ini = FColCon->FDataIni;
        fim = FColCon->GetDataFim();
    }
    SelecionaAuxiliares(ini.YYYYMMDD(), fim.YYYYMMDD());
    int dias = 0;
    for (FDAOFalAux->First(); !FDAOFalAux->Eof(); FDAOFalAux->Next()) {
        const TDateTime dia = FDAOFalAux->FN("BDDATAFAL").AsDateTime();
        if (FDAOFalAux->FN("BDCODEMP").AsInteger() == GetCODEMP() &&
            FDAOFalAux->FN("BDCODCOL").AsInteger() == GetCODCOL() && dia >= ini && dia <= fim)
            ++dias;
    }
    return Currency::FromUnits(dias);
}

bool TIntCalc::FlagDoMes(const char *prNome, bool (TIntCalc::*prCalcula)()) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).ValorBoolean;
    const bool valor = (this->*prCalcula)();
    FListaForm.Add(FReferencia, prNome, Variant(valor));
    return valor;
}

int TIntCalc::DiasMesCalc(bool prSit, bool prFer, bool /*prFal*/, bool prMeses13, bool /*prTomTodos*/) {
    // No payroll split among service takers is kept: over the takers it is the same month.
    const Currency dias = proporcionalidade::DiasMesCalc(DadosMes(), Opcoes(prSit, prFer, true, true, prMeses13));
    return int(dias.Raw() / Currency::Scale);
}

namespace {

//! "diasmescalc" of the employee: the first computation of the month fixes it.
int DivisorDoMes(TIntCalc &p, bool prSit, bool prFer, bool prFal, bool prMeses13) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, "diasmescalc", indice))
        return p.FListaForm.GetFormulaCalc(indice).ValorInteger;
    const int dias = p.DiasMesCalc(prSit, prFer, prFal, prMeses13, false);
    p.FListaForm.Add(p.FReferencia, "diasmescalc", Variant(dias));
    return dias;
}

} // namespace

Currency TIntCalc::DiasMesTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran,
                               bool prMeses13) {
    const Currency divisor = Currency::FromUnits(DivisorDoMes(*this, true, true, true, prMeses13));
    return proporcionalidade::DiasMesTrab(DadosComFaltas(*this, prFal, false), divisor,
                                          Opcoes(prSit, prFer, prAdm, prResc, prMeses13, prFal, prTran));
}

Currency TIntCalc::DiasMesTrabCovid(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran,
                                    bool prMeses13) {
    const Currency divisor = Currency::FromUnits(DivisorDoMes(*this, prSit, prFer, prFal, false));
    proporcionalidade::TDadosMes dados = DadosComFaltas(*this, prFal, false);
    std::erase_if(dados.Situacoes, [](const proporcionalidade::TSituacaoMes &s) {
        return s.Grupo == TGruPSit::gpsDoenca15 || s.Grupo == TGruPSit::gpsAciTrab15;
    });
    return proporcionalidade::DiasMesTrab(dados, divisor,
                                          Opcoes(prSit, prFer, prAdm, prResc, prMeses13, prFal, prTran));
}

Currency TIntCalc::DiasTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran,
                            bool prFalPer) {
    // Suspension absences are not kept by the absence register: only the unjustified ones leave days out.
    const Currency divisor = Currency::FromUnits(DivisorDoMes(*this, prSit, prFer, prFal, false));
    return proporcionalidade::DiasTrab(DadosComFaltas(*this, prFal, prFalPer), divisor,
                                       Opcoes(prSit, prFer, prAdm, prResc, false, prFal, prTran, prFalPer));
}

Currency TIntCalc::DiasTrabProp() { return DiasTrab(true, true, false, true, true, true, false); }

TIntCalc::TDiasSemanaMes TIntCalc::DiasSemanaMes() {
    const int empresa = GetCODEMP();
    const int sindicato = FColCon && !FColCon->Eof() ? FColCon->GetCodSindicato() : 0;
    const std::array<int, 3> chave{FReferencia, empresa, sindicato};
    if (const auto it = FDiasSemanaMes.find(chave); it != FDiasSemanaMes.end())
        return it->second;
    TDiasSemanaMes dias;
    const TDateTime primeiro = PrimeiroDiaMes(FReferencia);
    for (int i = 0; i < DiasDoMes(); ++i) {
        const TDateTime dia = primeiro + i;
        // A holiday on a Sunday is one day of rest, not two.
        if (GetDiaDaSemana(dia) == 1 || IsFeriado(dia, empresa, sindicato))
            ++dias.DomingosFeriados;
        else
            ++dias.Uteis;
    }
    FDiasSemanaMes.emplace(chave, dias);
    return dias;
}

int TIntCalc::fDiasMesCalcFer() {
    TEmpCalc *emp = FColCon ? FColCon->GetDAOEmp() : nullptr;
    if (!emp || !emp->SearchKeyRefEmp(GetCODEMP()))
        return 30;
    // The vacation provision keeps the commercial month whatever the company counts.
    if (FColCon->ClassName() == "TCalculo_ProvisaoFerias" || emp->GetPropFerEmp() != 0)
        return 30;
    const int tipo = FColCon->Eof() ? 0 : FColCon->GetTipoColaborador();
    return tipo == 2 || tipo == 4 ? 30 : DiasDoMes();
}

Currency TIntCalc::ChamaDiasMesCalc() { return Currency::FromUnits(DivisorDoMes(*this, true, true, true, false)); }

namespace {

using enum TCacheNome;

const bool registradaDias = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "dias do mês",
    {
        {"diastrab",
         [](TIntCalc &p, TArgs &) { return Variant(p.DiasTrab(true, true, false, true, true, true, false)); },
         cnCalculado, VarType::Money},
        {"diasmestrab",
         [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesTrab(true, true, false, true, true, true, false)); },
         cnCalculado, VarType::Money},
        {"diasmescalc", [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesCalc(true, true, true, false, false)); },
         cnCalculado, VarType::Integer},
        {"diasmescalctom", [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesCalc(true, true, true, false, true)); },
         cnCalculado, VarType::Integer},
        {"diastrabprop", [](TIntCalc &p, TArgs &) { return Variant(p.DiasTrabProp()); }, cnCalculado, VarType::Money},
        {"diasmescalcfer", [](TIntCalc &p, TArgs &) { return Variant(p.fDiasMesCalcFer()); }},
        {"diasuteis", [](TIntCalc &p, TArgs &) { return Variant(p.DiasSemanaMes().Uteis); }, cnCalculado,
         VarType::Integer},
        {"domingosferiados", [](TIntCalc &p, TArgs &) { return Variant(p.DiasSemanaMes().DomingosFeriados); },
         cnCalculado, VarType::Integer},
        // the days of unjustified absence of the month (the reference of an absence item)
        {"faltasmes", [](TIntCalc &p, TArgs &) { return Variant(p.DiasFalNaoJust()); }, cnCalculado, VarType::Money},
    });

using enum TTipoNome;
const bool descritosDias = TVocabulario::Instancia().DescreveNomes({
    {"diastrab", tnDias, 0, 0, "", "dias trabalhados no mês"},
    {"diasmestrab", tnDias, 0, 0, "", "dias do mês trabalhados"},
    {"diasmescalc", tnInteiro, 0, 0, "", "dias divisores do mês"},
    {"diasmescalctom", tnInteiro, 0, 0, "", "dias divisores do mês pelos tomadores de serviço"},
    {"diastrabprop", tnDias, 0, 0, "", "dias trabalhados para as verbas proporcionais"},
    {"diasmescalcfer", tnInteiro, 0, 0, "", "dias divisores do mês para as férias"},
    {"diasuteis", tnInteiro, 0, 0, "", "dias úteis do mês: de segunda a sábado, fora os feriados"},
    {"domingosferiados", tnInteiro, 0, 0, "", "domingos e feriados do mês"},
    {"faltasmes", tnDias, 0, 0, "", "dias de faltas não justificadas do mês"},
});

} // namespace

} // namespace folha
