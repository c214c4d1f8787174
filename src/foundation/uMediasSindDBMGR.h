#pragma once
// The union averages plans (items, average types and their classifications, pay items left out of
// averages) and the correction indexes of their months.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TITENSMEDIASSIND_COLUNAS(C)                                                                                    \
    C(INT, CODPMS, "BDCODPMS")                                                                                         \
    C(INT, CODIMS, "BDCODIMS")                                                                                         \
    C(INT, TIPOIMS, "BDTIPOIMS")                                                                                       \
    C(INT, TIPOCOLIMS, "BDTIPOCOLIMS")                                                                                 \
    C(INT, CODSIT, "BDCODSIT")                                                                                         \
    C(INT, CODTMS, "BDCODTMS")                                                                                         \
    C(INT, MESESIMS, "BDMESESIMS")                                                                                     \
    C(INT, RANGEIMS, "BDRANGEIMS")                                                                                     \
    C(INT, TIPORANGEIMS, "BDTIPORANGEIMS")                                                                             \
    C(INT, MEDFERIMS, "BDMEDFERIMS")                                                                                   \
    C(INT, GRUPOSIT, "BDGRUPOSIT")                                                                                     \
    C(STR, CONSIDERARMESCALC, "BDCONSIDERARMESCALC", 5)

//! Plan items, read with the plan's and the average type's descriptions (BDDESCPMS, BDDESCTMS), the
//! averaged amount (BDTIPOTMS) and the DSR average type (BDCODTIPODSRTMS).
class TItensMediasSind : public TDAOFactory {
    FOLHA_TABELA(TItensMediasSind, TITENSMEDIASSIND_COLUNAS)
};

class TItensMediasSindMGR : public tabela::TMgr<TItensMediasSindMGR, TItensMediasSind> {
    FOLHA_MGR(TItensMediasSindMGR, "QRH_BASE_ITEMS_MEDIASSIND", "tbItensMediasSind", tabela::RH)

public:
    //! Items of a plan (every plan for an empty text; a plan number or the condition "BDCODPMS = N" or
    //! "BDCODPMS is null") and of a kind (every kind for an empty text), ordered by plan, kind, pay type,
    //! situation and item; with the situation's name BDDESCSIT.
    void Select_Consulta(const std::string &prPlano, const std::string &prTipo);
};

#define TTIPOMEDIASIND_COLUNAS(C)                                                                                      \
    C(INT, CODTMS, "BDCODTMS")                                                                                         \
    C(STR, DESCTMS, "BDDESCTMS", 100)                                                                                  \
    C(INT, TIPOTMS, "BDTIPOTMS")                                                                                       \
    C(INT, CODTIPODSRTMS, "BDCODTIPODSRTMS")

class TTipoMediaSindicato : public TDAOFactory {
    FOLHA_TABELA(TTipoMediaSindicato, TTIPOMEDIASIND_COLUNAS)
};

class TTipoMediaSindMGR : public tabela::TMgr<TTipoMediaSindMGR, TTipoMediaSindicato> {
    FOLHA_MGR(TTipoMediaSindMGR, "QRH_BASE_TTIPOMEDIASIND", "tbTipoMediaSind", tabela::RH)

public:
    //! Average types by code; prFiltro is an SQL condition or empty.
    void Select_Consulta(const std::string &prFiltro);
};

#define TQRH_BASE_TMS_CLASS_COLUNAS(C)                                                                                 \
    C(INT, CODTMS, "BDCODTMS")                                                                                         \
    C(STR, CLASSTMS, "BDCLASSTMS", 20)

class TQRH_BASE_TMS_CLASS : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_TMS_CLASS, TQRH_BASE_TMS_CLASS_COLUNAS)
};

class TQRH_BASE_TMS_CLASSMGR : public tabela::TMgr<TQRH_BASE_TMS_CLASSMGR, TQRH_BASE_TMS_CLASS> {
    FOLHA_MGR(TQRH_BASE_TMS_CLASSMGR, "QRH_BASE_TMS_CLASS", "tbTMSClass", tabela::RH)

public:
    //! Every classification of every average type, ordered by type.
    void Select_Medias();
};

#define TQRH_BASE_VERBA_EXC_MEDIAS_COLUNAS(C)                                                                          \
    C(INT, CODPMS, "BDCODPMS")                                                                                         \
    C(INT, CODVER, "BDCODVER")

class TQRH_BASE_VERBA_EXC_MEDIAS : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_VERBA_EXC_MEDIAS, TQRH_BASE_VERBA_EXC_MEDIAS_COLUNAS)
};

class TQRH_BASE_VERBA_EXC_MEDIASMGR : public tabela::TMgr<TQRH_BASE_VERBA_EXC_MEDIASMGR, TQRH_BASE_VERBA_EXC_MEDIAS> {
    FOLHA_MGR(TQRH_BASE_VERBA_EXC_MEDIASMGR, "QRH_BASE_VERBA_EXC_MEDIAS", "tbVerbaExcMedias", tabela::RH)

public:
    //! The pay items the plan leaves out of its averages.
    void Select_Consulta(int prPlano);
};

#define TINDICESVALORES_COLUNAS(C)                                                                                     \
    C(INT, CODIND, "BDCODIND")                                                                                         \
    C(INT, REFIND, "BDREFIND")                                                                                         \
    C(MONEY, VALIND, "BDVALIND")

//! Values of a correction index, read with the index's description (BDDESCIND), periodicity
//! (BDPERIND) and kind of value (BDCALCIND).
class TIndicesValores : public TDAOFactory {
    FOLHA_TABELA(TIndicesValores, TINDICESVALORES_COLUNAS)
};

class TIndicesValoresMGR : public tabela::TMgr<TIndicesValoresMGR, TIndicesValores> {
    FOLHA_MGR(TIndicesValoresMGR, "TINDICES_VALORES", "tbIndicesValores", tabela::RH)

public:
    //! The values of the index that corrects a union's plan item.
    void Select_Medias(int prSindicato, int prPlano, int prItem);
};

} // namespace folha
