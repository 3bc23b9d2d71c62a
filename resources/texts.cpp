/*
 * Holds the Turkish texts of the help, terms and about dialogs and hands them out ready for
 * display. The literals pass through dialogText(), which changes both the encoding and the line
 * breaks. The converted texts are kept in function statics, so the work is done on the first call
 * and the returned references stay valid until the program ends. helpText() is the exception: it
 * joins the cached parts into a new string on each call.
 */
#include "resources/texts.h"

#include "rates/cp1254.h"

namespace zelvo {
namespace {

// The texts are written here in UTF-8 with LF line breaks; callers get code page 1254
// with CR LF, as the edit controls show them.
std::string dialogText(const char* utf8) {
  // A separate string is built because the result is longer than the input, by one character for
  // each line break.
  std::string text;
  for (const char ch : utf8ToCp1254(utf8)) {
    // The CR goes in just ahead of its LF, so "2USD\n+" becomes "2USD\r\n+". The literals must
    // hold no CR of their own, or the dialogs would get two in a row.
    if (ch == '\n') text += '\r';
    text += ch;
  }
  return text;
}

// The first part of the help, so it starts without a blank line. The TEXT delimiter lets quotes
// and brackets stand unescaped in the text. Each line break typed here is also a line break in the
// dialog.
constexpr const char* kUsage = R"TEXT(KULLANIM:

Hesap alanına bir işlem şu düzende yazılır:
Para Miktarı+Para Birimi+İşlem Operatorü.

Para miktarını klavyeden ya da hesap alanının yanındaki
rakam düğmeleriyle yazabilirsiniz. Para birimini klavyeden
yazabilir ya da hesap alanının yanındaki açılır listeden
seçebilirsiniz. İşlem operatorleri +, -, *, / ve = dir.
Ondalıklı miktarlarda ondalık ayırıcı olarak nokta (.)
kullanılır: 2.5USD gibi. Para biriminin ilk harfini
yazdığınızda kod kendiliğinden tamamlanır; aynı harfle
başlayan kodlar için ikinci ya da üçüncü harfi yazın.

Örnek 1.0:
2USD=
İki ABD dolarının seçili kur türüne göre karşılığını verir.

Örnek 1.1:
2USD+5EUR=
İki ABD doları ile beş Euro toplanır, sonuç seçili sonuç
kurunda yazılır.

Örnek1.2:
Aynı işlem her öğe bir satıra gelecek biçimde de yazılabilir:
2USD
+
5EUR
=

Örnek1.3:
100USD*0.9USD=165TRL
Çarpma ve bölmede her iki miktar da önce sonuç kuruna
çevrilir, sonra çarpılır. İki çevrilmiş para miktarının
çarpımı bir para miktarı değildir; sonuç bu yüzden
beklediğinizden farklı çıkar. Çarpma ve bölme işlemlerini
tek bir baz üzerinden yapın, sonucu ayrıca çevirin.

AÇIKLAMALAR:
Her işlem "=" ile biter. Bir "=" işaretinden sonra yeni bir
operator yazarak işleme devam edebilirsiniz. Her "=" bütün
hesap alanını baştan yeniden hesaplar. Bu nedenle işlem
önceliği yoktur; her şey soldan sağa doğru hesaplanır.)TEXT";

// The two line breaks at the start do different jobs: the first ends the last line of the part
// before, which has no break of its own, and the second leaves the empty line between the parts.
constexpr const char* kArea = R"TEXT(

Hesap alanını temizlemek için "Temizle" düğmesine basın.
Hesap alanı bütünüyle silinir; kur türü ve sonuç kuru
seçimleri değişmez.
İşlemler yan yana yazılabileceği gibi alt alta da
yazılabilir.
İşlem önceliği yoktur: işlemler yazıldıkları sırayla,
soldan sağa hesaplanır.
Parantez kullanılamaz.
Önceki sonuçlar hesap alanında kalır ve sonraki "=" ile
yeniden hesaplanır.
500 basamaktan uzun sayılar da kullanılabilir.
Ondalıklı sayılarda ondalık kısmın ilk iki basamağı
gösterilir; 0.009 ya da daha küçük bir sonuç 0.0 olarak
gösterilir.
Bir işlemin sonucu eksi bir değere ulaşırsa sonuç 0 yapılır
ve işlem 0 üzerinden devam eder; para birimleri eksi değer
taşıyamaz.
Sıfıra bölme durumunda sonuç yerine bir hata iletisi
yazılır; devam etmek için hesap alanını temizleyin.
Beklenmeyen bir hata ile karşılaşırsanız lütfen hatanın
oluştuğu işlemi e-posta ile bize bildirin.)TEXT";

// The spaces at the start of some lines belong to the literal and show as paragraph indents, so an
// automatic reindent would change the dialog.
constexpr const char* kMenus = R"TEXT(

    Hesaplamalar menüsünden İşlem Baz seçeneğini kullanarak
hesaplarda kullanılacak kur türünü (Efektif Alış, Efektif
Satış, Alış, Satış) seçebilirsiniz. Aynı menüdeki Sonuç Kuru
seçeneği sonucun hangi para biriminde yazılacağını belirler.
    Sağ üst köşedeki "Güncelle" düğmesi günün kurlarını
internet bağlantınız üzerinden T.C.M.B kurlar sayfasından
yükler. Uygulama ilk çalıştırıldığında gösterilen kurlar,
uygulamanın hazırlandığı günün kurlarıdır.
    T.C.M.B hafta sonları ve resmi tatil günlerinde kur
yayınlamaz; günün kurları saat 15:30 dan sonra belirlenir.
Bu saatten önce yapılan güncelleme bir önceki iş gününün
kurlarını getirir.
    Kurları kendiniz belirlemek isterseniz "Güncelle"
menüsündeki "El ile..." seçeneğiyle kurları elle
girebilirsiniz. Girdiğiniz kurlar hemen hesaplarda
kullanılır. El ile girilen kurlar saklanır ve daha
sonra "El ile Belirlenmiş Değerler" ile yeniden
kullanılabilir.)TEXT";

// The last part; it ends without a line break, so the joined help text does too.
constexpr const char* kContact = R"TEXT(

Uygulama ile ilgili sorularınızı zelvo@example.org
adresine e-posta ile gönderebilirsiniz.
Güncellemeleri https://zelvo.example.org adresinden
izleyebilirsiniz. Önerileriniz için
teşekkür ederiz.)TEXT";

// Shown on its own and not joined to the help, so it has no leading blank lines. The version and
// the button label are plain text here and have to be changed by hand when they change elsewhere.
constexpr const char* kTerms = R"TEXT(KULLANIM SÖZLEŞMESİ

Bu sözleşme Zelvo uygulamasının kullanım koşullarını
belirler.

Uygulama: Zelvo Döviz Hesap Makinesi
Sürüm: 1.07b+
Yazar: Zelvo geliştiricileri

Bu uygulama 5846 sayılı Fikir ve Sanat Eserleri Kanunu
kapsamındadır. Uygulamanın bütün kullanım hakları yazarına
aittir.

Uygulama, yazarın izni olmadan satılamaz, kiralanamaz ve
ticari kazanç amacıyla kullanılamaz.

Uygulama, her koşulda aynı biçimde çalışacağına dair
hiçbir garanti verilmeden sunulmaktadır. Uygulamanın
kullanımından doğabilecek hiçbir sorundan yazarı sorumlu
tutulamaz.

Uygulamanın kullanımından doğan bütün riskler kullanıcıya
aittir. Uygulama ile yapılan hesapların doğruluğunu
kullanıcı denetlemelidir.

Aşağıdaki "Kabul ediyorum" düğmesine basarak bu sözleşmenin
tamamını okuduğunuzu ve kabul ettiğinizi onaylamış olursunuz.)TEXT";

}  // namespace

// The order in the array is the order on screen, since helpText() joins the parts from first to
// last.
const std::array<std::string, 4>& helpTextParts() {
  static const std::array<std::string, 4> parts = {dialogText(kUsage), dialogText(kArea),
                                                   dialogText(kMenus), dialogText(kContact)};
  return parts;
}

// No separator is added: the parts after the first bring their own leading line breaks.
std::string helpText() {
  std::string text;
  for (const std::string& part : helpTextParts()) text += part;
  return text;
}

const std::string& termsText() {
  static const std::string text = dialogText(kTerms);
  return text;
}

// A single line, so dialogText() changes just its encoding.
const std::string& aboutCreditLine() {
  static const std::string text = dialogText("Zelvo geliştiricileri tarafından yazıldı");
  return text;
}

}  // namespace zelvo
