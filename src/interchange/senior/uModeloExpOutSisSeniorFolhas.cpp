// The stored calculations of every payroll kind as Senior calculations: one select that unites the
// header (and, when asked, pay-item) tables of the kinds and groups them by a calculation key.
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include <string>

namespace folha {

namespace {

//! One payroll kind of the union: its header and pay-item tables and the columns the select reads.
struct TBuilderFolha {
    const char *Nome; //!< the builder's name, for the saved statements and the reader
    const char *Alias, *Tabela, *Ref, *DataPag;
    const char *Tipo; //!< a number, or empty for the complementary kinds' CASE
    const char *Chave;
    const char *AliasVerba, *TabelaVerba;
    std::vector<const char *> JuncaoVerba; //!< the columns that tie an item to its header
    const char *ValorVerba, *RefVerba;
    const char *DatasSemVerbas; //!< the four date columns without pay items (null: all NULL)
};

const char *DatasNulas = " NULL as BDDATAINIPER, NULL as BDDATAFIMPER, NULL as BDDATAINIAPU, NULL as BDDATAFIMAPU";

std::string Datas13(const std::string &a, const std::string &ano, const std::string &ref) {
    const std::string ini = " CAST('01-01-'||" + a + "." + ano + " as DATE)";
    const std::string fim = " CAST(MOD(" + a + "." + ref + ",100)||'-'||(select * from ULTIMO_DIA_MES(MOD(" + a + "." +
                            ref + ",100), " + a + "." + ano + "))||'-'||" + a + "." + ano + " as DATE)";
    return ini + " as BDDATAINIPER," + fim + " as BDDATAFIMPER," + ini + " as BDDATAINIAPU," + fim + " as BDDATAFIMAPU";
}

} // namespace

std::string TModeloExpOutSisSenior::SelectFolhaPadrao(bool prVerbas, bool prFichas) {
    static const std::string datasA13 = Datas13("FA13", "BDANOA13", "BDREFA13");
    static const std::string datas13 = Datas13("F13", "BDANO13", "BDREF13");
    const std::vector<TBuilderFolha> builders = {
        {"SQLFolhaNormal",
         "FN",
         "QRHF_EMP_TFOLHANORMAL",
         "BDREFFN",
         "BDDATAPGTOFN",
         "11",
         " 'FN.'||FN.BDCODEMP||'.'||FN.BDREFFN",
         "FNV",
         "QRHF_EMP_TVERBAFN",
         {"BDCODEMP", "BDCODCOL", "BDREFFN"},
         "BDVALVFN",
         "BDREFVFN",
         nullptr},
        {"SQLFolhaTomador",
         "FT",
         "QRHF_EMP_TFOLHATOMADOR",
         "BDREFTOMADOR",
         "BDDATAPGTOFT",
         "11",
         " 'FN.'||FT.BDCODEMP||'.'||FT.BDREFTOMADOR",
         "FTV",
         "QRHF_EMP_TVERBATOMADOR",
         {"BDCODEMP", "BDCODCOL", "BDORDEM", "BDREFTOMADOR"},
         "BDVALVFT",
         "BDREFVFT",
         nullptr},
        {"SQLComplemento13Salario",
         "FC13",
         "QRHF_EMP_TC13SAL",
         "BDREFC13",
         "BDDATAPGTOC13",
         "11",
         " 'FN.'||FC13.BDCODEMP||'.'||FC13.BDREF13",
         "FC13V",
         "QRHF_EMP_TVERBAC13",
         {"BDCODEMP", "BDCODCOL", "BDREF13", "BDREFC13"},
         "BDVALVC13",
         "BDREFVC13",
         nullptr},
        {"SQLAdiantamento13Salario",
         "FA13",
         "QRHF_EMP_TA13SAL",
         "BDREFA13",
         "BDDATAPGTOA13",
         "31",
         " 'FA13.'||FA13.BDCODEMP||'.'||FA13.BDREFA13",
         "FA13V",
         "QRHF_EMP_TVERBAA13",
         {"BDCODEMP", "BDCODCOL", "BDREFA13"},
         "BDVALVA13",
         "BDREFVA13",
         datasA13.c_str()},
        {"SQL13Salario",
         "F13",
         "QRHF_EMP_T13SAL",
         "BDREF13",
         "BDDATAPGTO13",
         "32",
         " 'F13.'||F13.BDCODEMP||'.'||F13.BDREF13",
         "F13V",
         "QRHF_EMP_TVERBA13",
         {"BDCODEMP", "BDCODCOL", "BDREF13"},
         "BDVALV13",
         "BDREFV13",
         datas13.c_str()},
        {"SQLFolhaIntermitente",
         "FI",
         "QRHF_EMP_TFOLHAINT",
         "BDREFFN",
         "BDDATAPGTOFN",
         "93",
         " 'FI.'||FI.BDCODEMP||'.'||FI.BDREFFN||'.'||FI.BDCODCONTTI",
         "FIV",
         "QRHF_EMP_TVERBAINT",
         {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDREFFN"},
         "BDVALVFN",
         "BDREFVFN",
         nullptr},
        {"SQLFolhaIntermitenteTomador",
         "FIT",
         "QRHF_EMP_TFOLHATOMINT",
         "BDREFTOMADOR",
         "BDDATAPGTOFT",
         "93",
         " 'FIT.'||FIT.BDCODEMP||'.'||FIT.BDREFTOMADOR||'.'||FIT.BDCODCONTTI",
         "FITV",
         "QRHF_EMP_TVERBATOMINT",
         {"BDCODEMP", "BDCODCONTTI", "BDORDEM", "BDCODCOL", "BDREFTOMADOR"},
         "BDVALVFT",
         "BDREFVFT",
         nullptr},
        {"SQLFolhaComplementar",
         "FC",
         "QRHF_EMP_TFOLHACOMP",
         "BDREFFN",
         "BDDATAPAGFC",
         "",
         " 'FC.'||FC.BDCODEMP||'.'||FC.BDREFFN||'.'||FC.BDREFFC",
         "FCV",
         "QRHF_EMP_TVERBAFC",
         {"BDCODEMP", "BDCODCOL", "BDREFFN", "BDREFFC"},
         "BDVALVFC",
         "BDREFVFC",
         nullptr},
        {"SQLFolhaComplementarTomador",
         "FCT",
         "QRHF_EMP_TFOLTOMCOMP",
         "BDREFTOMADOR",
         "BDDATAPAGFC",
         "",
         " 'FCT.'||FCT.BDCODEMP||'.'||FCT.BDREFTOMADOR||'.'||FCT.BDREFFC",
         "FCTV",
         "QRHF_EMP_TVERBAFCTOMADOR",
         {"BDCODEMP", "BDCODCOL", "BDORDEM", "BDREFTOMADOR", "BDREFFC"},
         "BDVALVFC",
         "BDREFVFC",
         nullptr},
        {"SQLFolhaAvulsa",
         "FAV",
         "QRHF_EMP_TFOLHAAVULSA",
         "BDREF",
         "BDDATAPGTOFA",
         "93",
         " 'FAV.'||FAV.BDCODEMP||'.'||FAV.BDCODTCA||'.'||FAV.BDDATAFA",
         "FAVV",
         "QRHF_EMP_TVERBAFA",
         {"BDCODEMP", "BDCODCOL", "BDCODTCA", "BDDATAFA"},
         "BDVALVFA",
         "BDREFVFA",
         nullptr},
        {"SQLAdiantamentoSalarial",
         "FA",
         "QRHF_EMP_TADSAL",
         "BDREFAD",
         "BDDATAAD",
         "91",
         " 'FA.'||FA.BDCODEMP||'.'||FA.BDREFAD||LPAD(EXTRACT(DAY FROM FA.BDDATAAD),2,'0')",
         "FAV",
         "QRHF_EMP_TVERBAAD",
         {"BDCODEMP", "BDCODCOL", "BDDATAAD"},
         "BDVALVAD",
         "BDREFVAD",
         nullptr},
    };
    std::string uniao;
    for (const TBuilderFolha &b : builders) {
        const std::string a = b.Alias;
        uniao += uniao.empty() ? "select " : " union all select ";
        uniao += a + ".BDCODEMP, " + a + ".BDCODCOL, " + a + "." + b.Ref + " as BDREF, " + a + "." + b.DataPag +
                 " as BDDATAPAG, ";
        if (*b.Tipo)
            uniao += b.Tipo;
        else
            uniao += "CASE WHEN (RESC.BDCODEMP is NOT NULL) THEN 15 WHEN (" + a + ".BDCODTIPOFC = 3) THEN 14 WHEN (" +
                     a + ".BDCODTIPOFC = 5) THEN 94 ELSE 12 END";
        uniao += " as BDTIPOCALC,";
        uniao += std::string(b.Chave) + " as BDCHAVE,";
        const std::string v = b.AliasVerba;
        if (prVerbas)
            uniao +=
                " " + v + ".BDCODVER, " + v + "." + b.ValorVerba + " as BDVALV, " + v + "." + b.RefVerba + " as BDREFV";
        else
            uniao += b.DatasSemVerbas ? b.DatasSemVerbas : DatasNulas;
        uniao += std::string(" from ") + b.Tabela + " " + a;
        if (!*b.Tipo)
            uniao += " left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = " + a +
                     ".BDCODEMP) and (RESC.BDCODCOL = " + a + ".BDCODCOL) and (RESC.BDREFRESCISAO = " + a + "." +
                     b.Ref + ")";
        if (prVerbas) {
            uniao += std::string(" inner join ") + b.TabelaVerba + " " + v + " on ";
            for (size_t i = 0; i < b.JuncaoVerba.size(); ++i)
                uniao += std::string(i ? " and " : "") + "(" + v + "." + b.JuncaoVerba[i] + " = " + a + "." +
                         b.JuncaoVerba[i] + ")";
        }
        uniao += GetWhereEmpFun(a + ".BDCODEMP", a + ".BDCODCOL", "", "");
    }
    // SQLFichaFinanceira: the monthly financial records, one calculation per company and month.
    if (prFichas) {
        struct TFicha {
            const char *Tabela, *Ref, *Valor, *Referencia;
        };
        for (const TFicha &f : {TFicha{"QRHF_EMP_TFICHAHE", "BDREFFHE", "BDVVALFHE", "BDVREFFHE"},
                                TFicha{"QRHF_EMP_TFICHARV", "BDREFFRV", "BDVVALFRV", "BDVREFFRV"},
                                TFicha{"QRHF_EMP_TFICHAHN", "BDREFFHN", "BDVVALFHN", "BDVREFFHN"},
                                TFicha{"QRHF_EMP_TFICHAOUTRAS", "BDREFFOT", "BDVVALFOT", "BDVREFFOT"}}) {
            const std::string r = std::string("FF.") + f.Ref;
            uniao += " union all select FF.BDCODEMP, FF.BDCODCOL, " + r + " as BDREF, CAST((SUBSTRING(" + r +
                     " from 1 for 4)||'-'||SUBSTRING(" + r + " from 5 for 2)||'-'||'01') AS DATE) as BDDATAPAG, 11" +
                     " as BDTIPOCALC, 'FF.'||FF.BDCODEMP||'.'||" + r + " as BDCHAVE,";
            if (prVerbas)
                uniao += std::string(" FF.BDCODVER, FF.") + f.Valor + " as BDVALV, FF." + f.Referencia + " as BDREFV";
            else
                uniao += DatasNulas;
            uniao += std::string(" from ") + f.Tabela + " FF " + GetWhereEmpFun("FF.BDCODEMP", "FF.BDCODCOL", "", "");
        }
    }
    std::string sql = "select FM.BDCODEMP, FM.BDREF, MAX(FM.BDDATAPAG) as BDDATAPAG, MAX(FM.BDTIPOCALC) as "
                      "BDTIPOCALC, FM.BDCHAVE as BDCHAVE,";
    sql += prVerbas ? " FM.BDCODCOL as BDCODCOL, FM.BDCODVER as BDCODVER, SUM(FM.BDVALV) as BDVALV, SUM(FM.BDREFV) as "
                      "BDREFV"
                    : " CAST(MIN(FM.BDDATAINIPER) as DATE) as BDDATAINIPER, CAST(MAX(FM.BDDATAFIMPER) as DATE) as "
                      "BDDATAFIMPER, CAST(MIN(FM.BDDATAINIAPU) as DATE) as BDDATAINIAPU, CAST(MAX(FM.BDDATAFIMAPU) as "
                      "DATE) as BDDATAFIMAPU";
    sql += " from (" + uniao + ") FM group by FM.BDCODEMP";
    if (prVerbas)
        sql += ", FM.BDCODCOL, FM.BDCODVER";
    sql += ", FM.BDREF, FM.BDCHAVE order by 1, 2, 3, 4, 5";
    return sql;
}

} // namespace folha
