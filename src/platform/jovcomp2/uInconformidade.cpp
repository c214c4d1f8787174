/*
 * Builds the statement that stores one inconformity and hands it to the caller's script list,
 * leaving the record itself unchanged.
 */
#include "platform/jovcomp2/uInconformidade.h"

#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

void TInconformidade::GravarScript(TListaScript &prScript) const {
    // The fifteen values follow the column order, with the employee before the company; the
    // sixteenth column takes the database's own time, so a replaced record also gets a new
    // timestamp.
    prScript.Add("update or insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, "
                 "BDCODEMP, BDCADASTRO, BDCAMPO, BDTIPOTITULO, BDTIPO, BDINICIAL, BDDESCRICAO, BDINCONFORMIDADE, "
                 "BDCODINCONF, BDTITULO, BDCAMINHO, BDDATAHORA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "current_timestamp) matching (BDEVENTO, BDCHAVE, BDCODEMP, BDCODCOL, BDCODINCONF)",
                 {FEvento, FEventoDescReduz, Variant(FChave), Variant(FCodColaborador), Variant(FCodEmpresa), FCadastro,
                  FCampo, Variant(FTipoTitulo), FTipo, Variant(std::string(FInicial ? "TRUE" : "FALSE")), FDescricao,
                  FInconformidade, FCodInconf, FTitulo, Variant(FCaminho)});
}

} // namespace folha
