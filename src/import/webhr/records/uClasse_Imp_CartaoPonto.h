#pragma once
// A punch of an employee's time card the web HR sends (record code 121): the card of the day, its
// reference month after the company's closing day, and the punch in its column. A day without a stored
// card gets a new card code when the rows are written, one per employee and day of the run.
#include "import/webhr/records/uClasse_Imp_Evento.h"

#include <map>
#include <string>

namespace folha {

class TClasse_Imp_CartaoPonto : public TClasse_Imp_EventoDe<"TClasse_Imp_CartaoPonto"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
    void InicializaImportacao() override;
    //! The card code a row is written with: the stored card's, or the new card of its employee and day.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

private:
    std::map<std::string, int> FCartoesNovos; //!< "empresa|colaborador|dia" → code given in this write
    int FUltimoCartao = -1;                   //!< the highest card code, read once per write
};

} // namespace folha
