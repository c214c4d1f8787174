#include "foundation/uVerbasNivel.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uCopiaDataSet.h"

namespace folha {

std::string AnsiReplaceStrEmpresa(const std::string &prCondicao, const std::string &prColuna) {
    static const std::string coluna = "BDCODEMP";
    std::string r;
    size_t de = 0;
    for (size_t p = prCondicao.find(coluna); p != std::string::npos; p = prCondicao.find(coluna, p + coluna.size())) {
        const bool qualificada = p > 0 && prCondicao[p - 1] == '.';
        r.append(prCondicao, de, p - de).append(qualificada ? coluna : prColuna);
        de = p + coluna.size();
    }
    return r.append(prCondicao, de, std::string::npos);
}

namespace nivel {

namespace {

//! A day (YYYYMMDD) bound as the text 'MM/DD/YYYY' the statements' dates are read from, as the day
//! written in the statement was: a day the calendar lacks is refused by the database as it was.
Variant DiaMDY(int prData) {
    const std::string t = DataMDY(prData);
    return Variant(t.substr(1, t.size() - 2));
}

} // namespace

Variant CondicaoProcedimentoValor(const std::string &prCondicao, const std::string &prDe, const std::string &prPara) {
    if (Trim(prCondicao).empty())
        return Variant();
    const std::string cond = UpperCase(prCondicao);
    return Variant(prDe == "BDCODEMP" ? AnsiReplaceStrEmpresa(cond, prPara) : StringReplace(cond, prDe, prPara));
}

std::string CondicaoProcedimento(const std::string &prCondicao, const std::string &prDe, const std::string &prPara) {
    const Variant v = CondicaoProcedimentoValor(prCondicao, prDe, prPara);
    return v.IsNull() ? "null" : QuotedStr(v.AsString());
}

std::string DataMDY(int prData) {
    return "'" + StrZero(prData / 100 % 100, 2) + "/" + StrZero(prData % 100, 2) + "/" + StrZero(prData / 10000, 4) +
           "'";
}

std::string PeriodoValido(const std::string &prPrefixo) {
    return prPrefixo + "BDDATAINI <= ? and " + prPrefixo + "BDDATAFIM >= ?";
}

std::vector<Variant> PeriodoValores(int prDatIni, int prDatFim) { return {Variant(prDatFim), Variant(prDatIni)}; }

void CarregaValidas(TDAOFactory &prTodas, TDAOFactory &prDestino, int prDatIni, int prDatFim) {
    std::vector<std::vector<Variant>> linhas;
    const int ini = prTodas.FindField("BDDATAINI"), fim = prTodas.FindField("BDDATAFIM");
    for (prTodas.First(); !prTodas.Eof(); prTodas.Next()) {
        // A row without its dates is not read by the statement over every validity either.
        if (prTodas.Fields(ini).AsInteger() > prDatFim || prTodas.Fields(fim).AsInteger() < prDatIni)
            continue;
        linhas.push_back(ValoresDaLinha(prTodas));
    }
    prDestino.CarregaLinhas(ColunasDe(prTodas), std::move(linhas));
}

std::string ProcedimentoRateio() { return "qrhf_sp_tprepfn_ref(?,?,?,?,?)"; }

std::vector<Variant> ArgumentosRateio(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    return {Variant(Referencia(prDatIni)), CondicaoProcedimentoValor(prEmp, "BDCODEMP", "COLCON.BDCODEMP"),
            CondicaoProcedimentoValor(prCol, "BDCODCOL", "COLCON.BDCODCOL"), DiaMDY(prDatIni), DiaMDY(prDatFim)};
}

// The terminations (and termination previews) of the period of the employees of the conditions, as
// the two exists tests of a termination-preparation query on the alias PRESC. Both tests stand in one
// pair of parentheses, so that the validity test after them holds for either.
std::string RescisoesDoPeriodo(const std::string &prCodEmp, const std::string &prCodCol) {
    const std::string emp = UpperCase(prCodEmp), col = UpperCase(prCodCol);
    std::string sql = "(exists(select RESC.BDCODEMP, RESC.BDCODCOL from QRH_EMP_TRESCISAO RESC where RESC.BDCODPRES = "
                      "PRESC.BDCODPRES and RESC.BDDATARESCISAO >= ? and RESC.BDDATARESCISAO <= ?";
    if (!Trim(emp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(emp, "RESC.BDCODEMP");
    if (!Trim(col).empty())
        sql += " and " + StringReplace(col, "BDCODCOL", "RESC.BDCODCOL");
    sql += ") or exists(select RESCP.BDCODEMP, RESCP.BDCODCOL from QRH_EMP_TRESCISAO_PREVIA RESCP where "
           "RESCP.BDCODPRES = PRESC.BDCODPRES and RESCP.BDDATARESCISAOPREV >= ? and RESCP.BDDATARESCISAOPREV <= ?";
    if (!Trim(emp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(emp, "RESCP.BDCODEMP");
    if (!Trim(col).empty())
        sql += " and " + StringReplace(col, "BDCODCOL", "RESCP.BDCODCOL");
    return sql + "))";
}

std::vector<Variant> RescisoesValores(int prDatIni, int prDatFim) {
    return {DiaMDY(prDatIni), DiaMDY(prDatFim),  DiaMDY(prDatIni),
            DiaMDY(prDatFim), Variant(prDatFim), Variant(prDatIni)};
}

std::string RelacaoVerbasAssociadas(TNivelRelacao prNivel, const std::string &prCondicao, int prTipoVerba, int prRef) {
    static const std::string partes = "X.BDCODVER, X.BDDATAINI, X.BDDATAFIM, X.BDDIAINI, X.BDMESINI, X.BDANOINI, "
                                      "X.BDDIAFIM, X.BDMESFIM, X.BDANOFIM, ";
    std::string chave, nome, juncao, sim, nao, onde;
    switch (prNivel) {
    case TNivelRelacao::nrEmpresa:
        chave = "X.BDCODEMP, ";
        sim = "VW_VERBAS_SIM_EMP_ATUAL X";
        nao = "VW_VERBAS_NAO_EMP_ATUAL X";
        onde = prCondicao;
        if (prRef != 0)
            onde += (onde.empty() ? "" : " and ") + std::string("BDDATAFIM >= ") + std::to_string(prRef) + "01";
        if (!onde.empty())
            onde = " where " + onde;
        break;
    case TNivelRelacao::nrSindicato:
    case TNivelRelacao::nrFuncao: {
        const bool sind = prNivel == TNivelRelacao::nrSindicato;
        chave = sind ? "X.BDCODSINTRAB, " : "X.BDCODPLAFUC, X.BDCODTFUC, ";
        nome = sind ? ", Y.BDCODSINTRAB, Y.BDDESCSINTRAB" : ", Y.BDDESCTFUC";
        sim = sind ? "VW_VERBAS_SIM_SIND_ATUAL X, QRH_BASE_TSINDTRAB Y"
                   : "VW_VERBAS_SIM_FUNCOES_ATUAL X, QRH_FUNCOES_TFUC Y";
        nao = sind ? "VW_VERBAS_NAO_SIND_ATUAL X, QRH_BASE_TSINDTRAB Y"
                   : "VW_VERBAS_NAO_FUNCOES_ATUAL X, QRH_FUNCOES_TFUC Y";
        onde = sind ? " where X.BDCODSINTRAB = Y.BDCODSINTRAB "
                    : " where X.BDCODPLAFUC = Y.BDCODPLAFUC and X.bdcodtfuc = Y.BDCODTFUC ";
        if (!Trim(prCondicao).empty())
            onde += " and " + StringReplace(UpperCase(prCondicao), sind ? "BDCODSINTRAB" : "BDCODTFUC",
                                            sind ? "X.BDCODSINTRAB" : "X.BDCODTFUC");
        if (prRef != 0)
            onde += " and X.BDDATAFIM >= " + std::to_string(prRef) + "01 ";
        break;
    }
    }
    std::string sql;
    if (prTipoVerba == 0 || prTipoVerba == 1)
        sql = "select " + chave + partes +
              "X.BDFORMULAREF, X.BDFORMULAREFAUX, X.BDFORMULAVAL, NULL BDDESCCOND, 0 BDSIMNAO" + nome + " from " + sim +
              " " + onde + " ";
    if (prTipoVerba == 0 || prTipoVerba == 2)
        sql += std::string(sql.empty() ? "" : " union ") + "select " + chave + partes +
               "NULL BDFORMULAREF, NULL BDFORMULAREFAUX, NULL BDFORMULAVAL, X.BDDESCCOND, 1 BDSIMNAO" + nome +
               " from " + nao + " " + onde + " ";
    return sql;
}

std::string VerbasDeSalario() {
    return "BDCODVER in (select BDCODVER from QRH_BASE_TVERBAS where substring(BDCLAVER from 1 for 7) in "
           "('0.001.0', '0.001.1', '0.001.2'))";
}

} // namespace nivel
} // namespace folha
