#pragma once
// The entry locks of a company (QRH_BLOQUEIOS_LANCAMENTOS): a period in which a screen (or every
// screen) may neither store nor delete what belongs to the company. The lock component of a screen
// tells the lock itself, in a dialog or in its own inconsistency list.
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <string>

namespace folha {

//! How the lock component tells a lock.
enum class TTypeMessageBloq { tmbMessageDlg, tmbInconsistencia };

//! The locks of the company that meet the period for the screen; an empty text when there is none,
//! else the message naming the first one.
std::string MensagemBloqueioLancamentos(int prCodEmp, TDateTime prInicio, TDateTime prFim,
                                        const std::string &prFormulario);

class TBloqueioLancamento_JOV : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TBloqueioLancamento_JOV"; }

    TTypeMessageBloq TipoMessages = TTypeMessageBloq::tmbMessageDlg;
    //! The screen whose locks apply (its class name); locks of every screen apply too.
    std::string Formulario;
    //! True when entries of the company in the period are locked; the lock is told as TipoMessages says.
    bool Execute(int prCodEmp, TDateTime prInicio, TDateTime prFim);
    //! Shows the list the last locked Execute filled (kind tmbInconsistencia).
    void ShowInconsistencias();
    TInconsistencias_JOV Inconsistencias;
};

} // namespace folha
