// What a vacation tells outside the payroll once it is stored (the web HR system's vacation table and
// the eSocial leave event) and what it reads of the employee's HR data (the notice date, the absences of
// the acquisition period, the union and job function, a month away).
#include "payroll/vacation/uCalculo_Ferias.h"

#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uAvisoFeriasMGR.h"
#include "platform/ombrel/uClassZUBRASocial_Ferias.h"
#include "platform/ombrel/uFaltasItensMGR.h"

#include <cstdio>

namespace folha {

namespace feriaseventos {

//! A date as the quoted literal of the statements built here ('MM/DD/YYYY').
std::string DataSql(TDateTime prData) { return SqlLiteral(Variant(prData)); }

std::string AnoMesTexto(TDateTime prData) {
    char t[8];
    std::snprintf(t, sizeof t, "%04d%02d", prData.Year(), prData.Month());
    return t;
}

} // namespace feriaseventos

// --- after the vacation is stored ---------------------------------------------------------------------------

void TCalculo_Ferias::AposGravarFerias() {
    if (FComunicarAposGravar) {
        FComunicarAposGravar->insert(FComunicarAposGravar->end(), FFeriasDoLote.begin(), FFeriasDoLote.end());
        return;
    }
    ComunicaFeriasGravadas(FFeriasDoLote, EnviaEventosESocial(), FInconsistencias);
}

bool TCalculo_Ferias::EnviaEventosESocial() const { return GeraEventosESocial && !EstaImportandoConcorrentes(); }

void TCalculo_Ferias::ComunicaFeriasGravadas(const std::vector<TFeriasDoLote> &prFerias, bool prEventos,
                                             TInconsistencias_JOV *prInconsistencias) {
    std::unique_ptr<TClassZUBRASocial_Ferias> rhWeb;
    for (const TFeriasDoLote &f : prFerias) {
        if (f.Coletivas)
            continue;
        if (!rhWeb) {
            rhWeb = std::make_unique<TClassZUBRASocial_Ferias>(nullptr);
            rhWeb->SetOrigem("Cálculo de férias");
        }
        rhWeb->FFiltroSQL = " fer.BDCODEMP = " + std::to_string(f.CodEmp) +
                            " and fer.BDCODCOL = " + std::to_string(f.CodCol) +
                            " and fer.BDINIPERAQUISFE = " + feriaseventos::DataSql(f.IniPerAquis) +
                            " and fer.BDCODFE = " + std::to_string(f.CodFe);
        rhWeb->GravaTabelaZUBRASocial();
    }
    if (prEventos)
        for (const TFeriasDoLote &f : prFerias)
            GeraEventoESocial(f, prInconsistencias);
}

void TCalculo_Ferias::pGerarEventoESocial() {
    for (const TFeriasDoLote &f : FFeriasDoLote)
        GeraEventoESocial(f);
}

void TCalculo_Ferias::GeraEventoESocial(const TFeriasDoLote &prFerias) {
    GeraEventoESocial(prFerias, FInconsistencias);
}

void TCalculo_Ferias::GeraEventoESocial(const TFeriasDoLote &prFerias, TInconsistencias_JOV *prInconsistencias) {
    const int emp = prFerias.CodEmp;
    // A vacation of sold days alone puts no one on leave.
    if (prFerias.IniGozo.IsNull())
        return;
    TevtAfastTempTolvo evento(nullptr);
    evento.FInconformidade = prInconsistencias;
    if (!prFerias.Coletivas || prFerias.ColetivasIndividual || emp < 1) {
        if (emp > 0) {
            evento.FCodigoEmpresa = emp;
            evento.FCodigoColaborador = prFerias.CodCol;
            evento.FDataEvento = prFerias.IniGozo;
            evento.ExecuteColCon_Terc(false);
        }
        return;
    }
    // A collective vacation: every employee of the company (of ListaColabs when given) whose collective
    // vacation starts in the month of this one.
    std::string E;
    if (!Trim(prFerias.ListaColabs).empty())
        E = " and " + StringReplace(UpperCase(prFerias.ListaColabs), "BDCODCOL", "COL.BDCODCOL ");
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("select FER.BDCODCOL, FER.BDINIPERGOZOFE from QRH_EMP_TFERIAS_COLETIVAS COL inner join "
                   "QRH_EMP_TFERIAS FER on COL.BDCODEMP = FER.BDCODEMP and COL.BDCODCOL = FER.BDCODCOL and "
                   "COL.BDINIPERAQUISFE = FER.BDINIPERAQUISFE and COL.BDCODFE = FER.BDCODFE where COL.BDCODEMP = " +
                       std::to_string(emp) + E +
                       " and substring(COL.BDINIFER from 1 for 4) || substring(COL.BDINIFER from 6 for 2) = ?",
                   {Variant(feriaseventos::AnoMesTexto(prFerias.IniGozo))});
    for (q->First(); !q->Eof(); q->Next()) {
        evento.FCodigoEmpresa = emp;
        evento.FCodigoColaborador = q->FN("BDCODCOL").AsInteger();
        evento.FDataEvento = q->FN("BDINIPERGOZOFE").IsNull() ? TDateTime() : q->FN("BDINIPERGOZOFE").AsDateTime();
        evento.ExecuteColCon_Terc(false);
    }
}

// --- the employee's HR data ------------------------------------------------------------------------------------

TDateTime TCalculo_Ferias::GetDataAviso() {
    if (!GravarDataDeAviso || !FPerAquis || Eof())
        return TDateTime();
    if (!FDaoAvisoFerias) {
        // Outside a run's context: the notices of this employee.
        FDaoAvisoFerias.reset(TQRH_EMP_TDET_AVISOFERIASMGR::CreateMgrFirst0(nullptr));
        FDaoAvisoFerias->SelectCalc("BDCODEMP = " + std::to_string(GetCODEMP()),
                                    "BDCODCOL = " + std::to_string(GetCODCOL()));
    }
    if (!FDaoAvisoFerias->SearchAviso(GetCODEMP(), GetCODCOL(), FPerAquis->FPerAquiIni, FPerAquis->FCodFerias))
        return TDateTime();
    return FDaoAvisoFerias->GetDATAAVISO();
}

std::string TCalculo_Ferias::MesAdmissaoTexto() {
    const TDateTime admissao = GetDATAADMCOL();
    return admissao.IsNull() ? std::string() : feriaseventos::AnoMesTexto(admissao);
}

void TCalculo_Ferias::CarregaDadosFaltas(int prCodEmp, int prCodCol, const std::string &, const std::string &) {
    if (!FDAOFaltas)
        FDAOFaltas.reset(TFaltasItensMGR::CreateMgr(nullptr));
    FDAOFaltas->SelectFalRef(prCodEmp, prCodCol, MesAdmissaoTexto(), std::to_string(GetRefMicro()));
}

int TCalculo_Ferias::FaltasPeriodoAquisitivo() {
    if (!FPerAquis || Eof() || FPerAquis->FPerAquiIni.IsNull())
        return 0;
    const TDateTime fim = FPerAquis->FPerAquiFim.IsNull() ? FPerAquis->FPerAquiIni : FPerAquis->FPerAquiFim;
    if (FDAOFaltasDaPagina) {
        // The page's absences, read once for its employees: the employee's own counted over the days his
        // selection would read (his admission month to the host's current month) within the period.
        const auto [de, ate] = TFaltasItensMGR::JanelaFalRef(MesAdmissaoTexto(), std::to_string(GetRefMicro()));
        return FDAOFaltasDaPagina->FaltasDoColaboradorEntre(GetCODEMP(), GetCODCOL(),
                                                            std::max(FPerAquis->FPerAquiIni, de), std::min(fim, ate));
    }
    CarregaDadosFaltas(GetCODEMP(), GetCODCOL(), "", "");
    return FDAOFaltas->FaltasEntre(FPerAquis->FPerAquiIni, fim);
}

bool TCalculo_Ferias::DiasCabemNasFaltas() {
    // A collective vacation gives the days the company set for everyone.
    if (!FPerAquis || FPerAquis->FColetivas)
        return true;
    const TPerAqui &per = *FPerAquis;
    const int faltas = FaltasPeriodoAquisitivo();
    const int direito = uPeriodoAquisitivo::DiasPorFaltas(faltas);
    const Currency pedidos = per.FDiasFerias_Dado + per.FDiasAbono_Dado;
    if (pedidos <= Currency::FromUnits(direito))
        return true;
    if (FInconsistencias)
        FInconsistencias->Add_Erro("Empresa: " + std::to_string(GetCODEMP()) + ", Colaborador: " +
                                   std::to_string(GetCODCOL()) + ". " + std::to_string(faltas) +
                                   " faltas no período aquisitivo dão direito a " + std::to_string(direito) +
                                   " dias de férias; foram pedidos " + pedidos.ToString(0) + " dias.");
    return false;
}

bool TCalculo_Ferias::AfastadoOMesInteiro() {
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return false;
    // The full initialisation: it also lends the interpreter the run's situations and the current
    // employee, which a host calling between runs has not set.
    ic->Instruction_01_InicializaVariaveis();
    const int sit = ic->DiasSitMes();
    const Currency trab = Arredonda(ic->DiasTrab(false, false, false, true, true, true, true), 0);
    return sit > 0 && trab <= Currency::FromUnits(sit);
}

int TCalculo_Ferias::GetCodSind() { return Eof() ? 0 : GetCodSindicato(); }

int TCalculo_Ferias::GetPlaFuncaoDia(TDateTime) { return Eof() ? 0 : GetCodPlanoFuncao(); }

int TCalculo_Ferias::GetCodFuncaoDia(TDateTime prData) {
    if (Eof())
        return 0;
    // The job function of the employee on the day: the latest change up to it, else his contract's.
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODTFUC from QRH_EMP_TCOL_VINCDIA where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDDATACOL <= ? and BDCODTFUC is not null order by BDDATACOL desc",
                   {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prData)});
    return q->Eof() ? GetCodFuncao() : q->FN("BDCODTFUC").AsInteger();
}

} // namespace folha
