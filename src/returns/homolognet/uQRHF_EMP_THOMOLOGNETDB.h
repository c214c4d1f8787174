/*
 * One column list is the single source for the table class: the macro below names every column
 * once, and FOLHA_TABELA receives the class name together with that list. A column is therefore
 * added, renamed or removed in the list alone, with no second declaration in this header to keep
 * in step. The class adds no behaviour of its own here beyond what the macro and TDAOFactory give
 * it.
 */
#pragma once
// The HomologNet parameters sent per company and employee (QRHF_EMP_THOMOLOGNET): the employer's
// registration, the weekly rest indicators, the notice days and the averages rules of the document.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// C is itself a macro, supplied by whoever expands the list and applied to each entry in turn. An
// entry gives a type tag, an identifier and the column name as text, as in INT, CODEMP,
// "BDCODEMP". CNPJ passes a fourth argument, 20, so the macro given as C has to accept both three
// and four arguments. Each line but the last must end in a backslash, or the definition stops
// there.
#define THOMOLOGNET_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, TIPINSC, "BDTIPINSC")                                                                                       \
    C(STR, CNPJ, "BDCNPJ", 20)                                                                                         \
    C(INT, SEMANA, "BDSEMANA")                                                                                         \
    C(INT, SABADO, "BDSABADO")                                                                                         \
    C(INT, AVISO, "BDAVISO")                                                                                           \
    C(INT, CLTFER, "BDCLTFER")                                                                                         \
    C(INT, CLT13, "BDCLT13")                                                                                           \
    C(INT, CLTAV, "BDCLTAV")                                                                                           \
    C(INT, TIPOFER, "BDTIPOFER")                                                                                       \
    C(INT, TIPO13, "BDTIPO13")                                                                                         \
    C(INT, QTDFER, "BDQTDFER")                                                                                         \
    C(INT, QTD13, "BDQTD13")                                                                                           \
    C(INT, QTDAV, "BDQTDAV")                                                                                           \
    C(INT, MAIORFER, "BDMAIORFER")                                                                                     \
    C(INT, MAIOR13, "BDMAIOR13")                                                                                       \
    C(INT, MAIORAV, "BDMAIORAV")

class TQRHF_EMP_THOMOLOGNET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_THOMOLOGNET, THOMOLOGNET_COLUNAS)
};

} // namespace folha
