/*
 * Builds the SQL that lists, inserts and deletes INSS table versions and runs it through
 * CommandText. The selects leave their rows loaded in this manager; the insert and the delete run
 * as eaExecute.
 */
#include "foundation/uInssDadosDBMGR.h"

namespace folha {

void TInssDadosMGR::getConsultaINSS(int prCodINSS) {
    std::string sql = "select BDREFINSS, BDMINGPSINSS, BDCODINSS from QRHF_TABELAS_TINSSDADOS";
    if (prCodINSS != 0)
        sql += " where BDCODINSS = " + std::to_string(prCodINSS);
    CommandText(sql + " order by BDREFINSS DESC");
}

void TInssDadosMGR::DeleteAll(int prCodINSS) {
    std::string sql = "delete from QRHF_TABELAS_TINSSDADOS";
    if (prCodINSS != 0)
        sql += " where BDCODINSS = " + std::to_string(prCodINSS);
    CommandText(sql, TExecuteAs::eaExecute, false);
}

void TInssDadosMGR::InsertDado(int prCodINSS, int prRef, const std::string &prMinGps) {
    CommandText("insert into QRHF_TABELAS_TINSSDADOS(BDCODINSS, BDREFINSS, BDMINGPSINSS) values (" +
                    std::to_string(prCodINSS) + ", " + std::to_string(prRef) + ", " +
                    tabela::NumeroSql(prMinGps, "BDMINGPSINSS") + ")",
                TExecuteAs::eaExecute, false);
}

void TInssDadosMGR::Select_Calculo_Individual(int prCodEmp, int prRef) {
    SetCompentencia(prRef);
    CommandText("select BDCODINSS from VW_QRHF_BASE_TEMPVINC where BDCODEMP = " + std::to_string(prCodEmp));
    // The code goes into a local because the next CommandText loads other rows into this same
    // manager.
    int codigo = Eof() ? 1 : FieldByName("BDCODINSS").AsInteger();
    // MAX picks the newest version not later than prRef: with 202001 and 202003 stored, 202002
    // gives 202001. No row comes back when the versions are all later.
    CommandText("select BDCODINSS, MAX(BDREFINSS) BDREFINSS from QRHF_TABELAS_TINSSDADOS where BDCODINSS = " +
                std::to_string(codigo) + " and bdrefinss <= " + std::to_string(prRef) + " group by BDCODINSS ");
}

// The two maxima are taken separately, so they describe one bracket only when the highest limit
// also has the highest rate.
void TInssDadosMGR::Select_Calculo_Individual_UltimaAliq(int prCodINSS, int prRef) {
    CommandText("select BDCODINSS, MAX(BDFAIXAINSS) BDFAIXAINSS, MAX(BDALIQINSS) BDALIQINSS from "
                "QRHF_TABELAS_TINSSFAIXAS where BDCODINSS = " +
                std::to_string(prCodINSS) + " and BDREFINSS = " + std::to_string(prRef) + " group by bdcodinss ");
}

} // namespace folha
