#pragma once
// The eSocial event classes the payroll calls when it removes what it had reported: the exclusion
// of the remuneration event of a pay statement, the exclusion of a termination event, and the test
// of a month whose periodic events are closed. The eSocial module sends the events; here an
// exclusion is recorded (QRH_ESOCIAL_EXCLUSOES) in the caller's transaction, so that a deletion
// undone also undoes the exclusions it asked for.
#include "platform/TComponent.h"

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

//! Closure of the periodic eSocial events.
class TevtFechaEvPerTolvo {
public:
    //! The company's periodic events of the month (the annual ones when prAnual) are closed.
    static bool EstaFechado(TComponent *prOwner, int prCodEmp, int prReferencia, bool prAnual);
};

} // namespace folha
