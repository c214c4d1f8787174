#pragma once
// The filter dialog of the record-card consultations: company, employee (or self-employed worker) and
// year. Confirming without a year is refused with its message and keeps the filter as it was.
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uTela.h"

#include <string>
#include <vector>

namespace folha {

class TfrConsulta_Padrao_Fichas_Treeview;

class TfrPadrao_Filtro_Fichas : public TTela {
public:
    //! Created over its consultation, which stays disabled until the dialog closes.
    explicit TfrPadrao_Filtro_Fichas(TfrConsulta_Padrao_Fichas_Treeview *prOwner);
    ~TfrPadrao_Filtro_Fichas() override;
    std::string ClassName() const override { return "TfrPadrao_Filtro_Fichas"; }

    TCampoTela edCODEMP, edCODCOLCON, edAno;
    TPainelTexto pnNOMEMP, pnCODCOLCON, lbCODCOLCON;
    TBotaoTela spConfirmar, spCancelar;
    std::vector<std::string> FListaTabOrder;
    bool Terceiros = false; //!< the employee edit looks up self-employed workers (nine digits)
    bool Fechado = false;

    //! The employee edit becomes a search of self-employed workers ("Autônomo:").
    void TornaTerceiros();
    void edCODEMPExit();
    void edCODCOLCONExit();
    //! The year edit holds four digits or nothing; false (and the edit marked) otherwise.
    bool ValidaAno();
    bool PodeFecharForm() const { return edAno.HasValue(); }
    void spConfirmarClick();
    void spCancelarClick();
    //! Enter or Down on the last control of the tab order confirms; true when it did.
    bool FormKeyDown(int prTecla);
    void FormShow() { Foco = edCODEMP.Name; }
    //! The close query: the owner is enabled again.
    void FormCloseQuery();

private:
    TfrConsulta_Padrao_Fichas_Treeview *FConsulta;
};

} // namespace folha
