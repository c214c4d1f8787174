#pragma once
// An eSocial inconformity: a record the clerk must mend before an event already reported can be sent
// again, kept in QRH_ESOCIAL_INCONFORMIDADES until it is mended.
#include "platform/Variant.h"

#include <string>

namespace folha {

class TListaScript;

struct TInconformidade {
    Variant FEvento;          //!< the event's code (S-1200 ...)
    Variant FEventoDescReduz; //!< the event's short name
    std::string FChave;       //!< the record's key: "company.employee.month"
    int FCodEmpresa = 0, FCodColaborador = 0;
    Variant FCadastro; //!< the screen where it is mended
    Variant FCampo;    //!< the field of that screen
    int FTipoTitulo = 1;
    Variant FTipo;
    bool FInicial = true;
    Variant FDescricao, FInconformidade, FCodInconf, FTitulo;
    std::string FCaminho; //!< the way to the record: screen / key values / field

    //! Queues the record (replacing one of the same event, key, company, employee and code) on the
    //! script, its values bound.
    void GravarScript(TListaScript &prScript) const;
};

} // namespace folha
