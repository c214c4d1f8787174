/*
 * Binds four monthly tables to record classes and managers. Each column list is a macro that takes
 * another macro, C, so FOLHA_TABELA can expand one list into a record's members, while FOLHA_MGR
 * ties a manager to its table and data set name. The overtime, variable-pay and other-incomes
 * managers add a consultation whose SQL comes from one shared helper and goes to CommandText; the
 * night-hours manager adds none. The consultations filter by neither employee nor month.
 */
#pragma once
// The monthly pay-item records (overtime, variable pay, night hours, other incomes): one row per
// employee, pay item, month, type and CC qualifier with the item's reference quantity and value.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The quantity getters of overtime and other incomes keep their historical names (GetVRELFHE,
// GetVRELFOT); they read the table's BDVREF column like the others.
#define TFICHAHE_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFFHE, "BDREFFHE")                                                                                         \
    C(INT, TIPOFHE, "BDTIPOFHE")                                                                                       \
    C(INT, CCFHE, "BDCCFHE")                                                                                           \
    C(REAL, VRELFHE, "BDVREFFHE")                                                                                      \
    C(MONEY, VVALFHE, "BDVVALFHE")

// The consultation of this table spells BDREFFRV and BDVVALFRV out again in its SQL, so a column
// renamed here must be renamed there too.
#define TFICHARV_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFRV, "BDREFFRV")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, TIPOFRV, "BDTIPOFRV")                                                                                       \
    C(INT, CCFRV, "BDCCFRV")                                                                                           \
    C(REAL, VREFFRV, "BDVREFFRV")                                                                                      \
    C(MONEY, VVALFRV, "BDVVALFRV")

// The second argument gives the member name and the third the column. Both say VREFFHN here, so
// TFichaHN needs no forwarding setter like those of TFichaHE and TFichaOT.
#define TFICHAHN_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFHN, "BDREFFHN")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, TIPOFHN, "BDTIPOFHN")                                                                                       \
    C(INT, CCFHN, "BDCCFHN")                                                                                           \
    C(REAL, VREFFHN, "BDVREFFHN")                                                                                      \
    C(MONEY, VVALFHN, "BDVVALFHN")

// SetVREFFOT in TFichaOT calls the setter made from the VRELFOT entry, so renaming that entry
// breaks the forwarder even though the column stays BDVREFFOT.
#define TFICHAOT_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFFOT, "BDREFFOT")                                                                                         \
    C(INT, TIPOFOT, "BDTIPOFOT")                                                                                       \
    C(INT, CCFOT, "BDCCFOT")                                                                                           \
    C(REAL, VRELFOT, "BDVREFFOT")                                                                                      \
    C(MONEY, VVALFOT, "BDVVALFOT")

// SetVREFFHE is a second name for the setter of the VRELFHE entry. Both write the same quantity,
// so after SetVRELFHE(10) and SetVREFFHE(12) the record holds 12.
class TFichaHE : public TDAOFactory {
    FOLHA_TABELA(TFichaHE, TFICHAHE_COLUNAS)
    void SetVREFFHE(double prVREFFHE) { SetVRELFHE(prVREFFHE); }
};

class TFichaRV : public TDAOFactory {
    FOLHA_TABELA(TFichaRV, TFICHARV_COLUNAS)
};

class TFichaHN : public TDAOFactory {
    FOLHA_TABELA(TFichaHN, TFICHAHN_COLUNAS)
};

// As in the overtime record, SetVREFFOT stores through SetVRELFOT, so the quantity has two setter
// names but one value.
class TFichaOT : public TDAOFactory {
    FOLHA_TABELA(TFichaOT, TFICHAOT_COLUNAS)
    void SetVREFFOT(double prVREFFOT) { SetVRELFOT(prVREFFOT); }
};

// The consultation shows the quantity BDVREFFHE, not the money value. Its outer joins keep a
// record row even when the company, employee or pay item has no match, leaving that name null.
class TFichaHEMGR : public tabela::TMgr<TFichaHEMGR, TFichaHE> {
    FOLHA_MGR(TFichaHEMGR, "QRHF_EMP_TFICHAHE", "tbFichaHE", tabela::FolhaEmpresa)

public:
    //! The overtime record with company, employee and pay-item names, by month and pay item.
    void getConsultaFichaHoraExtra();
};

// Unlike the other two consultations, this one selects the money column BDVVALFRV, so its last
// column is an amount and not a quantity.
class TFichaRVMGR : public tabela::TMgr<TFichaRVMGR, TFichaRV> {
    FOLHA_MGR(TFichaRVMGR, "QRHF_EMP_TFICHARV", "tbFichaRV", tabela::FolhaEmpresa)

public:
    //! The manager on the data set of the host's tree consultation.
    static TFichaRVMGR *CreateTreeviewMgr(TComponent *prOwner, bool prCad = false) {
        // The data set is tbConsFichaRV, not the tbFichaRV given to FOLHA_MGR, so the tree has a
        // name of its own. prCad only chooses the module passed to Criar.
        return Criar(prOwner, Modulos.Modulo(prCad), TPostType::tpTable, "tbConsFichaRV");
    }
    //! The variable-pay record with names, showing the value.
    void getConsultaFichaRendVariaveis();
};

class TFichaHNMGR : public tabela::TMgr<TFichaHNMGR, TFichaHN> {
    FOLHA_MGR(TFichaHNMGR, "QRHF_EMP_TFICHAHN", "tbFichaHN", tabela::FolhaEmpresa)
};

// getConsultaFichaHoraExtra has the same name as the method of TFichaHEMGR but reads
// QRHF_EMP_TFICHAOUTRAS; the manager's type decides which table is consulted.
class TFichaOTMGR : public tabela::TMgr<TFichaOTMGR, TFichaOT> {
    FOLHA_MGR(TFichaOTMGR, "QRHF_EMP_TFICHAOUTRAS", "tbFichaOT", tabela::FolhaEmpresa)

public:
    //! The other-incomes record with names, showing the quantity.
    void getConsultaFichaHoraExtra();
};

} // namespace folha
