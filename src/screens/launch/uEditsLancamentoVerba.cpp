/*
 * Names and captions the edits shared by the pay-item launch screens and looks up the description
 * of the pay item typed.
 */
#include "screens/launch/uEditsLancamentoVerba.h"

#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

TEditsLancamentoVerba::TEditsLancamentoVerba() {
    lbCodVerba.Name = "lbCodVerba";
    lbCodVerba.Caption = "Verba:";
    edCodVer.Name = "edCodVer";
    edCodVer.TipoCodigoJOV = TTypeCodeJOV::tcVerbas;
    edCodVer.Text = "      ";
    pnDescVer.Name = "pnDescVer";
    spConsulta_Verba.Name = "spConsulta_Verba";
    spConsulta_Verba.Hint = "Consulta verba";
    lbRefInicial.Name = "lbRefInicial";
    lbRefInicial.Caption = "Data inicial:";
    lbRefFinal.Name = "lbRefFinal";
    lbRefFinal.Caption = "Data final:";
    // In the order of EditsDeData, which the loop below pairs by position; EhDataInicial compares
    // these names, so a swap would mistake one date for the other.
    const char *nomes[] = {"edDiaInicial", "edMesInicial", "edAnoInicial", "edDiaFinal", "edMesFinal", "edAnoFinal"};
    int k = 0;
    for (TCampoTela *e : EditsDeData())
        e->Name = nomes[k++];
}

void TEditsLancamentoVerba::BuscaVerba() {
    // Cleared first, so an empty edit or a code without a row leaves no earlier description
    // behind.
    pnDescVer.Caption.clear();
    if (!edCodVer.HasValue())
        return;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = " + std::to_string(edCodVer.AsInteger()));
    if (!q->Eof())
        pnDescVer.Caption = q->FN("BDDESCVER").AsString();
}

} // namespace folha
