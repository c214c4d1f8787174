#pragma once
// Pay items of a line of the MTE termination form (QRH_BASE_MTE_TVERBASCONF).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TVERBASCONFIGRESCISAOMTE_COLUNAS(C)                                                                            \
    C(INT, CHAVECONF, "BDCHAVECONF")                                                                                   \
    C(INT, CODVER, "BDCODVER")

class TVerbasConfigRescisaoMTE : public TDAOFactory {
    FOLHA_TABELA(TVerbasConfigRescisaoMTE, TVERBASCONFIGRESCISAOMTE_COLUNAS)
};

class TVerbasConfigRescisaoMTEMGR : public tabela::TMgr<TVerbasConfigRescisaoMTEMGR, TVerbasConfigRescisaoMTE> {
    FOLHA_MGR(TVerbasConfigRescisaoMTEMGR, "QRH_BASE_MTE_TVERBASCONF", "tbConfigVerbasMTE", tabela::Folha)

public:
    //! In memory, keyed by the pay item (the screen's working copy of a line's items).
    static TVerbasConfigRescisaoMTEMGR *CreateMgr_Memory(TComponent *prOwner, bool prCad = false);

    void SelectVerbas(int prGrupo);
    //! The line's pay items with their descriptions.
    void SelectConsultaVerbas(int prGrupo);
    //! The line's pay items for a grid: "Código" and "Descrição da verba" beside the columns.
    void SelectConfigVerbas(int prChaveConf);
    void DeleteConfigVerbas(int prChaveConf);
    void InsertConfigVerbas(int prChaveConf, int prCodVer);
    //! For every line present in prCliente (rows of BDCHAVECONF and BDCODVER), deletes the pay items of
    //! that line the data set no longer holds; lines absent from it are untouched, and an empty data set
    //! deletes nothing.
    void DeleteRegistro(TDAOFactory &prCliente);
};

} // namespace folha
