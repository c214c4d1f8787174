#pragma once
// The eSocial event classes the payroll calls when it removes what it had reported: the exclusion
// of the remuneration event of a pay statement, the exclusion of a termination event, and the test
// of a month whose periodic events are closed; and the leave event of a vacation it stored. The eSocial
// module sends the events; here an exclusion (QRH_ESOCIAL_EXCLUSOES) or a leave
// (QRH_ESOCIAL_AFASTAMENTOS) is recorded in the caller's transaction, so that a deletion or a storage
// undone also undoes the events it asked for.
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <string>

namespace folha {

//! Exclusion of the remuneration event (S-1200) of a pay statement.
class TevtPadraoJOV : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TevtPadraoJOV"; }

    int FCodigoEmpresa = 0;
    int FCodigoColaborador = 0;
    //! Show the closing message after this exclusion (the last one of a process).
    bool FMostrarMensagemFechamento = false;
    //! The closing message was shown by this object.
    bool FApresentouMensagemFechamento = false;

    //! Records the exclusion of the statement's event for the company and employee set above.
    void ExecuteExclusaoRemun(const std::string &prIdDemonstrativo, int prTipoCalculo, int prReferencia,
                              int prTipoEvento);
};

//! Exclusion of the termination event (S-2299) of an employee.
class TevtExclusaoTolvo : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TevtExclusaoTolvo"; }

    void SetCodigoEmpresa(int prCodEmp) { FCodigoEmpresa = prCodEmp; }
    void SetCodigoColaborador(int prCodCol) { FCodigoColaborador = prCodCol; }
    void SetReferencia(int prReferencia) { FReferencia = prReferencia; }
    void ExecuteDesligamento();

private:
    int FCodigoEmpresa = 0, FCodigoColaborador = 0, FReferencia = 0;
};

//! How many event exclusions are recorded, sent or not (a deletion tells how many it added).
int ContaExclusoesESocial();

class TInconsistencias_JOV;

//! The temporary leave event (S-2230) of a worker: the start of his vacation.
class TevtAfastTempTolvo : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TevtAfastTempTolvo"; }

    int FCodigoEmpresa = 0;
    int FCodigoColaborador = 0;
    TDateTime FDataEvento; //!< the first day of the leave
    //! The run's list, where a leave that cannot be reported is told.
    TInconsistencias_JOV *FInconformidade = nullptr;
    std::string FOrigem = "Cálculo de férias";

    //! Records the leave of the worker set above for the eSocial module (once per worker and start: a
    //! leave calculated again is recorded again, not doubled); prTerceiro: the worker is not an employee.
    //! A leave without a start or without a worker is not recorded and is told in FInconformidade.
    //! Returns whether it was recorded.
    bool ExecuteColCon_Terc(bool prTerceiro);
};

//! Closure of the periodic eSocial events.
class TevtFechaEvPerTolvo {
public:
    //! The company's periodic events of the month (the annual ones when prAnual) are closed.
    static bool EstaFechado(TComponent *prOwner, int prCodEmp, int prReferencia, bool prAnual);
};

//! The reopening of the periodic eSocial events of a month (S-1298): recorded for the eSocial module
//! to send, in the caller's transaction (a storage undone undoes it too). The month is open again.
class TevtReabreEvPerTolvo : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TevtReabreEvPerTolvo"; }

    int FCodigoEmpresa = 0;
    TDateTime FDataEvento; //!< a day of the month reopened
    bool FAnual = false;   //!< the annual events (13th salary)
    void SetForcarInclusao(bool prForcar) { FForcarInclusao = prForcar; }
    void Execute();

private:
    bool FForcarInclusao = false;
};

} // namespace folha
