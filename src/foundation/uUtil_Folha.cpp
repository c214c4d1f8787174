/*
 * Gives payroll screens their combo texts, checks two payroll situations in the database and keeps
 * the conference row of the process automation. A combo is filled by enumeration type: the type
 * picks a description method, which is called once per member, so item index and member ordinal
 * are the same number. The checks return true when there is something to tell the user and leave
 * the text in prMensagem. The automation functions find their row through the shared WP_ values,
 * which must be set before the calls.
 */
#include "foundation/uUtil_Folha.h"

#include "foundation/uClasses_Folha.h"
#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uSalvaTexto.h"

#include <memory>

namespace folha {

namespace uutil_folha {

// Walks the ordinals from 0 to EnumCount - 1, so the members must be numbered without gaps. The
// items are appended, which makes the item index equal to the ordinal only when the list starts
// empty.
template <class E, class F> void Preenche(TComboItens &combo, F desc) {
    for (int i = 0; i < EnumCount<E>(); ++i)
        combo.Items.push_back(desc(static_cast<E>(i)));
}

// The description table of a type, or false when the type has none.
bool PreenchePorTipo(TComboItens &combo, const std::type_info &tipo) {
    // Type identities cannot be the cases of a switch, hence the chain. An enumeration without a
    // branch here returns false, and its combo ends up empty with no error.
    if (tipo == typeid(TRecalculo13Salario))
        Preenche<TRecalculo13Salario>(combo, TPreencheCombos::GetDescRecalcula13Salario);
    else if (tipo == typeid(TTipoCalculoPeriodo))
        Preenche<TTipoCalculoPeriodo>(combo, TPreencheCombos::GetDescTipoCalculoPeriodo);
    else if (tipo == typeid(TTipoProvisao13))
        Preenche<TTipoProvisao13>(combo, TPreencheCombos::GetDescTipoDadosProvisao13);
    else if (tipo == typeid(TTipoProvisaoFerias))
        Preenche<TTipoProvisaoFerias>(combo, TPreencheCombos::GetDescTipoDadosProvisaoFer);
    else if (tipo == typeid(TTipoEmiNFGPSFunRural))
        Preenche<TTipoEmiNFGPSFunRural>(combo, TPreencheCombos::GetDescTipoEmiNFGPSFunRural);
    else if (tipo == typeid(TTipoFolhaGPS))
        Preenche<TTipoFolhaGPS>(combo, TPreencheCombos::GetDescTipoFolhaGPS);
    else if (tipo == typeid(TTipoNFGPSContratante))
        Preenche<TTipoNFGPSContratante>(combo, TPreencheCombos::GetDescTipoNFGPSContratante);
    else if (tipo == typeid(TTipoPrevisao13))
        Preenche<TTipoPrevisao13>(combo, TPreencheCombos::GetDescTipoPrevisao13);
    else
        return false;
    return true;
}

// The array size N is deduced from the table, so the bound follows when a text is added. With
// three texts, ordinal 2 gives the last one, and 3 or -1 gives outro. The test for a negative
// comes first because size_t would turn it into a huge number.
template <size_t N> std::string Desc(const char *const (&textos)[N], int ordinal, const char *outro) {
    return ordinal >= 0 && size_t(ordinal) < N ? textos[ordinal] : outro;
}

constexpr const char *NaoInformado = "Não informado";

// Codes of the process-automation context as they enter SQL text.
std::string Num(int n) { return std::to_string(n); }

// The text ends in "and", so the condition must not be empty.
std::string SelectConferencia(bool com_thread, const std::string &condicao) {
    std::string sql = "select * from QSH_EMP_TCONFERENCIA_FOLHA "
                      "where BDCODEMP = " + Num(WP_EMPRESA_PROCESSO) + " and "
                      "      BDCODCOL = " + Num(WP_COL_KAVRO) + " and "
                      "      BDREFPROC = " + Num(WP_REF_KAVRO) + " and ";
    // Without the thread code the search covers the rows of every thread for the same company,
    // BDCODCOL and month.
    if (com_thread)
        sql += "      BDCODAUTOTHREAD = " + Num(WP_CODTHREAD_KAVRO) + " and ";
    return sql + condicao;
}

bool ExisteLinha(TComponent *owner, const std::string &sql) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(owner));
    // The query has to run before IsEmpty is asked, and the manager is released on return, so only
    // the yes or no leaves the function.
    q->CommandText(sql);
    return !q->IsEmpty();
}

} // namespace uutil_folha

// --- TPreencheCombos -----------------------------------------------------------------------------

void TPreencheCombos::ComboRH(TComboItens &prCombo, const std::type_info &prTipo) {
    // Any other type leaves the combo untouched, which is how combo learns that it must look in
    // the payroll tables.
    if (prTipo == typeid(TOrVerba))
        uutil_folha::Preenche<TOrVerba>(prCombo, TPreencheCombosRH::GetDescOrigemVerbas);
}

void TPreencheCombos::combo(TComboItens &prCombo, const std::type_info &prTipo) {
    ComboRH(prCombo, prTipo);
    // Leaves when ComboRH has filled the list, and also when the combo came in with items. To
    // refill a combo with another type, the caller must empty it first. ItemIndex is not set on
    // this path.
    if (!prCombo.Items.empty())
        return;
    prCombo.Items.clear();
    uutil_folha::PreenchePorTipo(prCombo, prTipo);
    // Selecting the first item of an empty combo selects nothing, as the combo box itself does.
    prCombo.ItemIndex = prCombo.Items.empty() ? -1 : 0;
}

std::string TPreencheCombos::GetDescRecalcula13Salario(TRecalculo13Salario prTipo) {
    // The position of each text is the ordinal of its member, here and in the tables below.
    // Inserting a member in the middle of an enumeration without moving the texts would shift
    // every later description.
    static const char *const t[] = {"Não recalcula", "Recalcula somente a competência atual",
                                    "Recalcula todas e grava na competência atual"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoCalculoPeriodo(TTipoCalculoPeriodo prTipo) {
    // Member 0 (every kind) shares the text of an unknown kind.
    static const char *const t[] = {"Todos os tipos de cálculo",
                                    "Férias proporcionais",
                                    "Férias em dobro",
                                    "Situação (Afastamento)",
                                    "13º salário",
                                    "Complemento de 13º salário",
                                    "Férias proporcionais rescisão",
                                    "Férias vencidas rescisão",
                                    "Férias em dobro rescisão",
                                    "Aviso prévio",
                                    "13º salário rescisão",
                                    "Provisão 13º salário",
                                    "Provisão de férias",
                                    "provisão de férias vencidas",
                                    "Provisão de férias em dobro"};
    return uutil_folha::Desc(t, Ord(prTipo), "Todos os tipos de cálculo");
}

// Shares many words with the vacation table but not their places: "Saldo" is ordinal 5 here and 3
// there, so an ordinal must not be carried from one enumeration to the other.
std::string TPreencheCombos::GetDescTipoDadosProvisao13(TTipoProvisao13 prTipo) {
    static const char *const t[] = {"Provisão 13º salário",
                                    "Pago",
                                    "Pago adiantamento 13º salário",
                                    "Pago 13º salário",
                                    "Pago rescisão",
                                    "Saldo",
                                    "1/12 avos",
                                    "Acerto",
                                    "Acerto transferência",
                                    "Acerto transferência empresas",
                                    "Acerto pagamento",
                                    "Acerto pagamento transferência",
                                    "Acerto pagamento transferência empresas",
                                    "Baixa de pagto",
                                    "Saldo inícial",
                                    "Adiantamento 13º salário pago no mês",
                                    "13º salário pago no mês",
                                    "Rescisão pago no mês",
                                    "13º pago em messes anteriores",
                                    "Acerto tributação",
                                    "13º zerado"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoDadosProvisaoFer(TTipoProvisaoFerias prTipo) {
    static const char *const t[] = {"Provisão férias",
                                    "Pago férias",
                                    "Pago rescisão",
                                    "Saldo",
                                    "1/12 avos",
                                    "Acerto",
                                    "Acerto transferência",
                                    "Acerto transferência empresas",
                                    "Acerto pagamento",
                                    "Acerto pagamento transferência",
                                    "Acerto pagamento transferência empresas",
                                    "Pago no mês",
                                    "Saldo inicial",
                                    "Férias pagas em meses anteriores",
                                    "Acerto tributação",
                                    "Férias zeradas",
                                    "Férias pagas no mês da rescisão"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoEmiNFGPSFunRural(TTipoEmiNFGPSFunRural prTipo) {
    static const char *const t[] = {"Todas as notas", "Somente pessoa física", "Somente pessoa jurídica"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoFolhaGPS(TTipoFolhaGPS prTipo) {
    // The 13th-salary kinds are written with the degree sign, as the GPS forms show them.
    static const char *const t[] = {"Folha normal", "Folha complementar", "13° salário", "Complemento 13°"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoNFGPSContratante(TTipoNFGPSContratante prTipo) {
    static const char *const t[] = {"Participantes/contratantes", "Centro de custo"};
    return uutil_folha::Desc(t, Ord(prTipo), uutil_folha::NaoInformado);
}

std::string TPreencheCombos::GetDescTipoPrevisao13(TTipoPrevisao13 prTipo) {
    // Reads across the rows, four texts to each: ordinal 4 is "Serviço militar" and 11 is
    // "Proporcional".
    static const char *const t[] = {"Integral",        "Maternidade",      "Doença",           "Acid.trabalho",
                                    "Serviço militar", "Mat. empresa",     "Doença rel.trab.", "Licença sem venc.",
                                    "Mand. dindical",  "Aposent.invalidez", "Outras situações", "Proporcional"};
    // An unknown kind gives an empty text here, unlike the other descriptions, so a caller cannot
    // look for "Não informado".
    return uutil_folha::Desc(t, Ord(prTipo), "");
}

// --- validations ---------------------------------------------------------------------------------

bool ValidaPagtoEstouro13Emp(TComponent *prOwner, TSQLMGR *&prQuery, const std::string &prCondEmp, int prCodEmp,
                             int prReferencia, bool prMensagemLonga, std::string &prMensagem) {
    // True means that the company takes the negative 13th-salary complement in January and the
    // user should be told; false leaves the message empty. Clearing it first keeps the text of an
    // earlier call from showing.
    prMensagem.clear();
    // The pointer is passed by reference: a manager created here goes back to the caller, who can
    // hand it in again for the next company.
    if (prQuery == nullptr)
        prQuery = TSQLMGR::CreateMgr(prOwner);
    // Takes either a full condition that names BREFEMP.BDCODEMP or just the value: "5" becomes
    // "BREFEMP.BDCODEMP = 5". A full condition may cover several companies, which lets one query
    // serve many calls.
    std::string condicao =
        prCondEmp.find("BREFEMP.BDCODEMP") != std::string::npos ? prCondEmp : "BREFEMP.BDCODEMP = " + prCondEmp;
    // A query that already has rows is not run again, so the condition and the reference of this
    // call are then ignored. The caller must keep one query per reference, with a condition that
    // covers each company it asks about.
    if (prQuery->IsEmpty()) {
        std::string ano = std::to_string(prReferencia).substr(0, 4);
        // Takes the newest parameter version not after the reference, so a version of 202306
        // serves 202401 until a newer one starts. For that reference the year is "2024", and a
        // company whose BDPAGTOESTDEC is 2024 or later is left out. The outer join keeps a company
        // without a TEMPRESAS row, since its null passes the test.
        prQuery->CommandText("select BREFEMP.BDCODEMP, BREFEMP.BDDESCCOMPL13NEG, BREFEMP.BDCALCC13FNNEGEMP "
                             "from QRHF_BASE_TEMPPAR BREFEMP "
                             "left outer join TEMPRESAS EMP on (EMP.BDCODEMP = BREFEMP.BDCODEMP) "
                             "where " + condicao + " and "
                             "BREFEMP.BDREFEMP = (select max(BDREFEMP) from QRHF_BASE_TEMPPAR "
                             "where BDCODEMP = BREFEMP.BDCODEMP and "
                             "BDREFEMP <= " + std::to_string(prReferencia) + ") and "
                             "(EMP.BDPAGTOESTDEC is null or EMP.BDPAGTOESTDEC < " + ano + ")");
    }
    // The rows may belong to several companies, so the walk starts from the first one each time,
    // wherever an earlier call left the cursor. A row counts only when BDDESCCOMPL13NEG is true
    // and BDCALCC13FNNEGEMP is false.
    for (prQuery->First(); !prQuery->Eof(); prQuery->Next()) {
        if (prQuery->FN("BDCODEMP").AsInteger() != prCodEmp || !prQuery->FN("BDDESCCOMPL13NEG").AsBoolean() ||
            prQuery->FN("BDCALCC13FNNEGEMP").AsBoolean())
            continue;
        if (prMensagemLonga)
            prMensagem = "A empresa " + std::to_string(prCodEmp) +
                         " está configurada para efetuar DESCONTO de complemento de 13º salário quando negativo em "
                         "JANEIRO. "
                         "Caso deseje efetuar na folha de dezembro acesse o cadastro da empresa na aba Parâmetros de "
                         "cálculos e marque campo \"Desconta o líquido do complemento de 13º negativo na folha de "
                         "dezembro\".";
        else
            prMensagem = "Essa empresa está configurada para efetuar DESCONTO \r"
                         "de complemento de 13º salário quando negativo em JANEIRO.\r\r"
                         "Deseja realmente lançar esse desconto em JANEIRO?";
        return true;
    }
    return false;
}

bool ValidaCPFVinculo(int prEmpresa, int prMatriz, const std::string &prCPF, const std::string &prInicioMsg,
                      std::string &prMensagem) {
    prMensagem.clear();
    std::string empresa = std::to_string(prEmpresa);
    // A head office of 0 stands for none and goes to the procedure as an SQL null, not as the
    // number 0.
    std::string matriz = prMatriz == 0 ? "null" : std::to_string(prMatriz);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    // The final condition drops the company asked about, so any row left names a different one.
    // The subselect ties in only the newest TEMPRESAS_REF version; without it a company would come
    // back once per version. The left join keeps the row when no version exists, with a null name.
    q->CommandText(" select colv.bdcodemp,bdnomemp from SP_QRH_GET_CODCOL_ZVK('', " + empresa + "," + matriz + ", " +
                   QuotedStr(prCPF) + ") COLV "
                   "left join TEMPRESAS_REF EMPREF on (colv.bdcodemp = EMPREF.BDCODEMP and "
                   "EMPREF.BDREFEMP = (select first 1 BDREFEMP         "
                   "                    from TEMPRESAS_REF             "
                   "                    where BDCODEMP = colv.bdcodemp "
                   "                    order by BDREFEMP desc))       "
                   " Where  " + empresa + "<>colv.bdcodemp ");
    if (q->IsEmpty())
        return false;
    q->First();
    // Only the first row enters the message, even when the procedure returns several companies.
    // The name needs the UTF-8 upper case so that its accented letters are raised too.
    prMensagem = prInicioMsg + " deste vínculo deve ser emitida na empresa: \r" + q->FN("bdcodemp").AsString() +
                 " – " + TString_JOV::MaiusculasAcentuadas(q->FN("bdnomemp").AsString()) + ".";
    return true;
}

// --- process automation --------------------------------------------------------------------------

void DesmarcaConferenciaKavro(TComponent *prOwner) {
    using uutil_folha::Num;
    // "Matching" names the four columns that identify the row: if it exists, BDCONFERIDO and
    // BDCODPROCESSO are overwritten, otherwise a row is inserted. Columns not listed, such as
    // BDEMAIL and BDJOVREPORT, keep their values on an update, so the sent marks survive.
    std::string sql = "update or insert into QSH_EMP_TCONFERENCIA_FOLHA (BDCODEMP, BDCODCOL, BDREFPROC, "
                      "BDCODAUTOTHREAD, BDCONFERIDO, BDCODPROCESSO) values (" +
                      Num(WP_EMPRESA_PROCESSO) + ", " + Num(WP_COL_KAVRO) + ", " + Num(WP_REF_KAVRO) + ", " +
                      Num(WP_CODTHREAD_KAVRO) + ", " + "'FALSE'" + ", " + Num(WP_CODPROCESSO_KAVRO) + ") " +
                      "matching (BDCODEMP, BDCODCOL, BDREFPROC, BDCODAUTOTHREAD)";
    // The statement is saved before it runs, so its text is there to read even when the command
    // fails.
    SalvaTextoArquivoProjeto("uUtil_Folha.DesmarcaConferenciaKavro", sql);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(prOwner));
    q->CommandText(sql, TExecuteAs::eaExecute);
}

bool EmailJaEviadoPeloKavro(TComponent *prOwner) {
    // Looks at the row of the current thread only; a null BDEMAIL does not match the list and
    // counts as not sent.
    return uutil_folha::ExisteLinha(prOwner, uutil_folha::SelectConferencia(true, "      BDEMAIL in (1,3)"));
}

bool JOVReportJaEviadoPeloKavro(TComponent *prOwner) {
    // Leaves the thread out, so a report sent by any thread for this company, BDCODCOL and month
    // counts, unlike the e-mail test.
    return uutil_folha::ExisteLinha(prOwner, uutil_folha::SelectConferencia(false, "      BDJOVREPORT in (1,3)"));
}

// --- resource libraries --------------------------------------------------------------------------

TDllImages_Folha *FLoadDll_Folha() { return TDllImages_Folha::DllImagens(); }
// Passes on the pointer DllReport gives; nothing is created or released here.
TDllReport_Folha *FDllReport_Folha() { return TDllReport_Folha::DllReport(); }

} // namespace folha
