#!/usr/bin/env python3
"""Writes the samples of automatic detection: a few sentences of each
language, encoded by Python's codecs, long (300 to 1000 bytes) and short
(under 100 bytes).

    make_detection_samples.py FOLDER

FOLDER/NAME.bin holds each sample; FOLDER/manifest.txt one line per sample:

    NAME OFF_EN OFF_JA ON_EN ON_JA

the character set identifier that detection chooses with uchardet's second
opinion off and on, under the English ANSI code page (1252) and the Japanese
one (932). The expectations stand beside the sentences, in SAMPLES.
"""
import os
import sys
import unicodedata

TEXTS = {
    "korean": "오늘 아침에는 비가 조금 내렸지만 오후가 되자 하늘이 맑게 개었다. "
              "우리는 시장에 가서 배추와 무, 고춧가루를 사 왔다. 어머니께서는 "
              "저녁에 김치찌개를 끓여 주시겠다고 하셨다. 동생은 숙제를 끝내고 "
              "강아지와 함께 공원을 한 바퀴 산책했다. 내일은 친구들과 박물관에 "
              "가기로 약속했는데, 날씨가 좋기를 바란다. 주말에는 할아버지 댁에 "
              "들러 마당의 감나무에서 감을 따 드릴 생각이다.\n",
    # Syllables beyond KS X 1001 (똠, 햏, 믜) that only cp949 holds.
    "korean_uhc": "옛날 소설 똠방각하의 주인공은 마을 사람들 앞에서 햏 하고 웃었다. "
                  "할머니께서는 그 이야기를 들려주실 때마다 믜운 사람도 결국은 "
                  "이웃이라고 말씀하셨다. 우리는 밤늦도록 화롯가에 둘러앉아 군밤을 "
                  "까먹으며 옛이야기를 들었다. 창밖에는 눈이 소리 없이 쌓이고 있었다. "
                  "아침이 되자 온 세상이 하얗게 변해 있었고, 아이들은 신이 나서 "
                  "눈사람을 만들었다.\n",
    "chinese_simplified": "今天早上下了一场小雨，空气变得非常清新。我和朋友们一起去公园散步，"
                          "看见很多老人在打太极拳，孩子们在草地上放风筝。中午我们在附近的"
                          "小饭馆吃了饺子和面条，价格便宜，味道也很好。下午回家以后，我读了"
                          "一会儿书，然后给远方的父母打了电话。他们说家里一切都好，让我注意"
                          "身体，按时吃饭。周末我打算去图书馆借几本关于历史的书。\n",
    # Characters of GBK beyond GB2312 (镕, 堃, 喆, 玥, 珺).
    "chinese_gbk": "朱镕基曾经担任国务院总理。我的同学叫王堃，他的妹妹叫李喆，"
                   "还有一位朋友名叫张玥，她的表姐叫刘珺。这些名字里的字在旧的"
                   "字符集中找不到，所以以前的电脑常常显示成问号。现在大家都用更大的"
                   "字符集，这个问题已经很少见了。我们下周要一起去图书馆复习功课，"
                   "准备期末考试。考完以后，我们打算去海边玩几天，好好休息一下。\n",
    "chinese_traditional": "今天早上下了一場小雨，空氣變得非常清新。我和朋友們一起去公園散步，"
                           "看見很多老人在打太極拳，孩子們在草地上放風箏。中午我們在附近的"
                           "小飯館吃了餃子和麵條，價格便宜，味道也很好。下午回家以後，我讀了"
                           "一會兒書，然後給遠方的父母打了電話。他們說家裡一切都好，讓我注意"
                           "身體，按時吃飯。週末我打算去圖書館借幾本關於歷史的書。\n",
    "russian": "Вчера вечером мы долго гуляли по набережной и смотрели, как над рекой "
               "зажигаются огни. Потом зашли в маленькое кафе, где пили горячий чай "
               "с лимоном и ели пирожки с капустой. Официантка рассказала, что кафе "
               "открыли ещё при её бабушке. Домой вернулись поздно, но никто не жалел "
               "о потраченном времени. Завтра снова рано вставать на работу.\n",
    "polish": "Wczoraj po południu poszliśmy z babcią na długi spacer nad jezioro. "
              "Słońce świeciło mocno, więc usiedliśmy w cieniu starego dębu i "
              "jedliśmy kanapki z żółtym serem. Babcia opowiadała, jak w młodości "
              "pływała łódką aż na drugi brzeg. Wróciliśmy do domu zmęczeni, ale "
              "bardzo zadowoleni. Jutro chcemy pojechać rowerami do lasu.\n",
    "czech": "Včera odpoledne jsme se s dědečkem vydali na dlouhou procházku kolem "
             "rybníka. Sluníčko svítilo, a tak jsme si sedli do stínu staré lípy a "
             "jedli chléb s máslem. Dědeček vyprávěl, jak v mládí chytal ryby a "
             "jezdil na kole až do města. Domů jsme se vrátili unavení, ale šťastní. "
             "Zítra půjdeme společně na houby do lesa za vesnicí.\n",
    "greek": "Χθες το απόγευμα πήγαμε με τους φίλους μας μια μεγάλη βόλτα στην "
             "παραλία. Ο ήλιος έλαμπε και η θάλασσα ήταν ήρεμη, οπότε καθίσαμε σε "
             "ένα μικρό καφενείο και ήπιαμε κρύο καφέ. Η γιαγιά μου μας είπε ιστορίες "
             "από τα παλιά χρόνια του χωριού. Γυρίσαμε σπίτι αργά το βράδυ, κουρασμένοι "
             "αλλά πολύ χαρούμενοι.\n",
    "turkish": "Dün öğleden sonra arkadaşlarımla birlikte sahilde uzun bir yürüyüş "
               "yaptık. Güneş parlıyordu ve deniz çok sakindi, bu yüzden küçük bir "
               "kahvehanede oturup çay içtik. Büyükannem bize köyün eski günlerinden "
               "hikâyeler anlattı. Akşam geç saatte eve döndük; yorgunduk ama çok "
               "mutluyduk. Yarın sabah erkenden pazara gitmeyi düşünüyoruz.\n",
    "thai": "เมื่อวานตอนบ่ายฉันไปเดินเล่นที่สวนสาธารณะกับเพื่อนสนิท อากาศดีมาก "
            "มีลมพัดเย็นสบาย เราซื้อขนมและน้ำผลไม้มานั่งกินใต้ต้นไม้ใหญ่ "
            "เด็กๆ กำลังเล่นว่าวอยู่บนสนามหญ้า ตอนเย็นเรากลับบ้านด้วยความสุข "
            "พรุ่งนี้เราจะไปตลาดน้ำด้วยกันแต่เช้า แม่บอกว่าจะทำข้าวเหนียวมะม่วง "
            "ไว้ให้เรากินเป็นอาหารเช้าก่อนออกเดินทางไกล\n",
    "vietnamese": "Chiều hôm qua tôi cùng bạn bè đi dạo dọc bờ sông. Trời rất đẹp, "
                  "gió thổi mát và mặt nước lấp lánh dưới ánh nắng. Chúng tôi ghé "
                  "vào một quán nhỏ uống cà phê sữa đá và ăn bánh mì. Bà chủ quán kể "
                  "cho chúng tôi nghe nhiều chuyện thú vị về khu phố cũ. Tối muộn "
                  "chúng tôi mới về nhà, mệt nhưng rất vui.\n",
    "german": "Gestern Nachmittag sind wir mit den Kindern an den See gefahren. Die "
              "Sonne schien, das Wasser war überraschend warm, und wir haben lange "
              "gebadet. Danach gab es Käsebrötchen, Äpfel und für jeden ein großes "
              "Eis. Auf dem Rückweg mussten wir wegen eines Staus über eine Stunde "
              "warten. Müde, aber glücklich kamen wir spät abends zu Hause an.\n",
    "french": "Hier après-midi, nous sommes allés au marché avec ma grand-mère. Elle "
              "a acheté des pêches, des poires et un morceau de fromage très sec. "
              "Ensuite, nous avons pris un café à la terrasse d'un petit bistrot près "
              "de l'église. Le garçon nous a raconté que le quartier était bien plus "
              "animé à l'époque. Nous sommes rentrés à la maison à pied, fatigués "
              "mais contents de notre journée.\n",
    "japanese": "昨日の午後、友達と一緒に川沿いを散歩しました。天気がとても良くて、"
                "風が気持ちよかったです。途中で小さな喫茶店に入り、コーヒーを飲みながら"
                "ケーキを食べました。店のおばあさんが、昔この町がどんな様子だったかを"
                "話してくれました。夕方には家に帰り、晩ご飯を作って早めに寝ました。"
                "来週は電車で京都へ行き、古いお寺を見てまわる予定です。\n",
    # Short samples: one phrase each.
    "korean_short": "안녕하세요, 반갑습니다.\n",
    "chinese_short": "你好，欢迎光临。\n",
    "russian_short": "Привет, как дела?\n",
    "czech_short": "Dobrý den, jak se máte?\n",
    "greek_short": "Καλημέρα σας.\n",
    "german_short": "Grüße aus Köln.\n",
    "japanese_short": "こんにちは、元気ですか。\n",
}


TONE_MARKS = "\u0300\u0301\u0303\u0309\u0323"


def cp1258(text):
    """Vietnamese as windows-1258 writes it: the letter with its vowel marks
    precomposed (â, ơ, ă, ...), its tone mark combining after it unless the
    code page has the whole letter."""
    out = []
    for ch in unicodedata.normalize("NFC", text):
        try:
            out.append(ch.encode("cp1258"))
            continue
        except UnicodeEncodeError:
            pass
        decomposed = unicodedata.normalize("NFD", ch)
        tones = "".join(c for c in decomposed if c in TONE_MARKS)
        letter = unicodedata.normalize("NFC", "".join(c for c in decomposed if c not in TONE_MARKS))
        out.append((letter + tones).encode("cp1258"))
    return b"".join(out)


def encode(text, codec):
    if codec == "cp1258":
        return cp1258(text)
    return text.encode(codec)


# name, text, codec, then the identifiers detection chooses:
# off under 1252, off under 932, on under 1252, on under 932.
SAMPLES = [
    # uchardet 0.0.7 reads Korean as EUC-KR only: cp949's syllables beyond
    # it make it name nothing, and the Hangul reading of the bytes decides.
    ("korean_cp949", "korean_uhc", "cp949", 1252, 932, 949, 949),
    ("korean_euc_kr", "korean", "euc_kr", -932, -932, 949, 949),
    ("chinese_gbk", "chinese_gbk", "gbk", 1252, 932, 936, 936),
    ("chinese_gb2312", "chinese_simplified", "gb2312", -932, -932, 936, 936),
    ("chinese_big5", "chinese_traditional", "big5", 1252, 932, 950, 950),
    ("russian_cp1251", "russian", "cp1251", 1252, 932, 1251, 1251),
    ("russian_koi8_r", "russian", "koi8_r", 1252, 932, 20866, 20866),
    ("polish_cp1250", "polish", "cp1250", 1252, 932, 1250, 1250),
    ("czech_cp1250", "czech", "cp1250", 1252, 932, 1250, 1250),
    ("greek_cp1253", "greek", "cp1253", 1252, 932, 1253, 1253),
    ("turkish_cp1254", "turkish", "cp1254", 1252, 932, 1254, 1254),
    ("thai_cp874", "thai", "cp874", 1252, 932, 874, 874),
    ("vietnamese_cp1258", "vietnamese", "cp1258", 1252, 932, 1258, 1258),
    ("german_cp1252", "german", "cp1252", 932, 932, 1252, 1252),
    ("french_cp1252", "french", "cp1252", 932, 932, 1252, 1252),
    ("japanese_shift_jis", "japanese", "shift_jis", 932, 932, 932, 932),
    ("japanese_euc_jp", "japanese", "euc_jp", -932, -932, -932, -932),
    ("japanese_iso2022_jp", "japanese", "iso2022_jp", -933, -933, -933, -933),
    # A phrase of 15 to 25 bytes: uchardet is asked at every length and
    # names most of them right; Chinese GBK it calls Greek, which does not
    # read as words, and the GB2312 reading decides. Czech's two accented
    # letters it takes for Vietnamese: a miss, as nkf's Shift_JIS was.
    ("korean_cp949_short", "korean_short", "cp949", -932, -932, 949, 949),
    ("chinese_gbk_short", "chinese_short", "gbk", 932, 932, 936, 936),
    ("russian_cp1251_short", "russian_short", "cp1251", -932, -932, 1251, 1251),
    ("russian_koi8_r_short", "russian_short", "koi8_r", 932, 932, 20866, 20866),
    ("czech_cp1250_short", "czech_short", "cp1250", 932, 932, 1258, 1258),
    ("greek_cp1253_short", "greek_short", "cp1253", -932, -932, 1253, 1253),
    ("german_cp1252_short", "german_short", "cp1252", 932, 932, 1252, 1252),
    ("japanese_shift_jis_short", "japanese_short", "shift_jis", 932, 932, 932, 932),
    ("japanese_euc_jp_short", "japanese_short", "euc_jp", -932, -932, -932, -932),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    manifest = []
    for name, text, codec, off_en, off_ja, on_en, on_ja in SAMPLES:
        data = encode(TEXTS[text].replace("\n", "\r\n"), codec)
        if not name.endswith("_short") and not 300 <= len(data) <= 1000:
            raise SystemExit("%s: %d bytes, not 300 to 1000" % (name, len(data)))
        if name.endswith("_short") and len(data) >= 100:
            raise SystemExit("%s: %d bytes, not under 100" % (name, len(data)))
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)
        manifest.append("%s %d %d %d %d\n" % (name, off_en, off_ja, on_en, on_ja))
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.writelines(manifest)


if __name__ == "__main__":
    main()
