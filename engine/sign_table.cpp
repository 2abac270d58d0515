// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sign_table.h"

namespace velmora {

// The verse texts are in verses.cpp, a file of their own (see there).
const std::array<SignRecord, 12> SignTable{{
    { // 0: Aries
        "Aries",
        "Fire",
        "Mars",
        "9",
        "Red",
        "Tuesday",
        "Diamond",
        "Cardinal",
        "Leo, Sagittarius",
        "Elton John, Charlie Chaplin, Vincent van Gogh, Maya Angelou, Johann "
        "Sebastian Bach",
        "You may be pioneers in your fields, the first to try a new road while others "
        "are still reading the map. Courage comes naturally to you, and you meet a "
        "challenge head on instead of waiting for it to go away. You are energetic, "
        "enthusiastic and quick to act, and your confidence lifts the people around "
        "you. When a project stalls, you are often the one who gets it moving again. "
        "You like to lead, and you lead by example, taking on the hardest parts of the "
        "work yourself. You are honest and direct, so people always know where you "
        "stand. Your optimism is hard to dent: a setback is simply a reason to start "
        "again with more fire. Generous with your time and fiercely loyal, you defend "
        "your friends as you would defend yourself.",
        "You may be arrogant and domineering. Because you are sure of your own way, you"
        " can forget that others have ideas worth hearing, and you may push ahead "
        "without asking them. Patience is not your strong point; you want results today"
        " and grow restless when things move slowly. Your temper flares quickly, and "
        "although it cools just as fast, the words spoken in the heat of the moment can"
        " leave a mark on people you love. You may start many projects and leave others"
        " to finish them. Learning to listen, to wait and to share the credit will make"
        " your natural gift for leadership far stronger and far kinder.",
        "The Crowned Lamb",
        "Revelations 5:6",
        "Aries / Ram",
    },
    { // 1: Taurus
        "Taurus",
        "Earth",
        "Venus",
        "6",
        "Green",
        "Friday",
        "Emerald",
        "Fixed",
        "Capricorn, Virgo",
        "Queen Elizabeth II, Audrey Hepburn, Florence Nightingale, Johannes Brahms, "
        "Stevie Wonder",
        "You are patient and enduring in nature. Where others give up, you keep going, "
        "steadily and without complaint, until the job is done. You are practical and "
        "reliable, and people trust you because your word, once given, is always kept. "
        "You love the good things of life: a well cooked meal, beautiful music, the "
        "comfort of a warm home, and the company of people you care for. Your calm "
        "presence settles a room, and friends come to you when they need firm ground "
        "under their feet. You work hard and save wisely, so you often build lasting "
        "security for yourself and your family. Your affection is deep and faithful; "
        "once you have given your heart, you give it for life. Slow to anger and "
        "generous in your kindness, you are a rock to all who lean upon you.",
        "You are very stubborn and inflexible. Once your mind is made up, even good "
        "reasons rarely move it, and you may dig in your heels just because someone is "
        "pushing you. Change unsettles you, so you can cling to old habits long after "
        "they have stopped serving you. Your love of comfort can turn into laziness or "
        "self indulgence, and your wish to keep what you have can make you possessive "
        "of people or things.",
        "The Judge",
        "John 5:22",
        "Taurus / Bull",
    },
    { // 2: Gemini
        "Gemini",
        "Air",
        "Mercury",
        "5",
        "Yellow",
        "Wednesday",
        "Agate",
        "Mutable",
        "Aquarius, Libra",
        "Marilyn Monroe, John F. Kennedy, Bob Dylan, Paul McCartney, Anne Frank",
        "You are very adjusting in nature and have a lot of patience. You fit easily "
        "into new places and new company, and you can talk with anyone about almost "
        "anything. Your mind is quick, curious and full of ideas; you love to learn, to"
        " read, to travel and to hear what other people think. You see both sides of a "
        "question, which makes you a fair judge and a good peacemaker. Your wit and "
        "sense of humour make you fine company, and you can lighten a heavy day with "
        "one witty remark. You are versatile and can handle several tasks at once "
        "without losing the thread. Young at heart whatever your age, you keep your "
        "sense of wonder, and you bring fresh energy to the people and projects you "
        "touch. Friends value you for your warmth and your lively spirit.",
        "You are inconsistent in your performance. On a good day you shine, yet on "
        "another you may lose interest and leave a task half done. Because you are "
        "drawn to everything new, you can scatter your energy over too many things and "
        "finish few of them. You may change your mind very often, which can leave "
        "others unsure of what you really want. Restless and easily bored, you tend to "
        "skim the surface. Your quick tongue can be sharp or careless, and you may tell"
        " a small untruth to escape an awkward moment rather than face it.",
        "The King",
        "Romans 1:3",
        "Gemini / Twins",
    },
    { // 3: Cancer
        "Cancer",
        "Water",
        "The Moon",
        "2",
        "Silver",
        "Monday",
        "Pearl",
        "Cardinal",
        "Pisces, Scorpio",
        "Nelson Mandela, Princess Diana, Helen Keller, Frida Kahlo, Meryl Streep",
        "You are very sensitive in nature and generally soft spoken. You feel what "
        "others feel, often before they say a word, and your gentle understanding makes"
        " people open their hearts to you. Home and family mean the world to you; you "
        "build a warm nest where everyone is welcome, fed and cared for. You are loyal "
        "and protective, and you will stand up for the people you love with surprising "
        "strength. Your memory is long and you treasure old friends, family stories and"
        " the traditions that bind people together. You have a rich imagination and a "
        "strong intuition, and your hunches are often right. Careful with money and "
        "with trust, you build security slowly and keep it well. You are kind to the "
        "weak and the lonely, and you make any stranger feel at home. Your tenderness, "
        "patience and quiet devotion make you a true friend and a caring presence in "
        "every life you enter.",
        "You are very moody and do not stand by your decisions. Your feelings rise and "
        "fall like the tide, and others may not know which mood they will meet from one"
        " hour to the next. A careless word can wound you deeply, and instead of saying"
        " so you may withdraw into your shell and sulk. You can hold on to old hurts "
        "long after others have forgotten them. Your wish to protect can become a wish "
        "to control, and you may cling too tightly to the people you love. Worry comes "
        "easily to you, and you may imagine troubles that never arrive, and lie awake "
        "fretting about what may come.",
        "The Protector",
        "Isaiah 4:5-6",
        "Cancer / Crab",
    },
    { // 4: Leo
        "Leo",
        "Fire",
        "The Sun",
        "8, 9",
        "Gold",
        "Sunday",
        "Ruby",
        "Fixed",
        "Aries, Sagittarius",
        "Napoleon Bonaparte, Ernest Hemingway, Neil Armstrong, Alfred Hitchcock, Coco "
        "Chanel, Barack Obama",
        "You are leaders and have a magnetic personality. When you walk into a room, "
        "people notice, and they are drawn to your warmth, your confidence and your "
        "natural sense of drama. You have a big heart and a generous hand; you love to "
        "give gifts, to throw a party and to see the people around you happy. You are "
        "loyal to the end, and once someone has earned your friendship, you will defend"
        " them against the world. Creative and expressive, you shine in the arts, on "
        "the stage, in teaching and anywhere you can inspire others. You are brave and "
        "full of energy, and you take on great tasks with a cheerful belief that they "
        "can be done. Your optimism is catching, and people follow you because you make"
        " them believe in themselves. You are honest and open, with nothing hidden and "
        "nothing mean about you. You love children and keep youthful joy for life. "
        "Proud in the best sense, you set high standards for yourself and live up to "
        "them with dignity, courage and a generous spirit that lifts everyone you meet.",
        "You have a violent temper. When your pride is hurt, you can roar before you "
        "think, and the people around you may feel the force of your anger more than "
        "you mean to. You love praise and attention, and may sulk when you do not "
        "receive them. Your wish to be at the centre can make you vain or boastful, and"
        " you may talk over people. You can be bossy, expecting people to follow your "
        "lead without question. Finding it hard to admit a mistake, you may defend a "
        "poor decision. Your generosity can slip into extravagance, and you may spend "
        "more than you can afford to keep up appearances. Learning humility will only "
        "make your light shine more brightly.",
        "The Victor",
        "Revelations 5:5",
        "Leo / Lion",
    },
    { // 5: Virgo
        "Virgo",
        "Earth",
        "Mercury",
        "3, 5",
        "Blue",
        "Wednesday",
        "Sapphire",
        "Mutable",
        "Capricorn, Taurus",
        "Mother Teresa, Queen Elizabeth I, Leo Tolstoy, Agatha Christie, Sophia Loren",
        "You are very modest by nature. You do good work quietly and seldom ask for "
        "praise. Your mind is sharp, practical and precise, and you notice the small "
        "details that others miss. You are hard working and dependable, and you take "
        "real pleasure in doing a job well and in being useful. You care deeply about "
        "health, order and service, and you are often the first to help when someone is"
        " ill or in need. Honest and sincere, you give sound advice. Your loyalty is "
        "quiet but unshakable, and friends trust you completely.",
        "Your need for neatness may make them fussy and finicky. You can be too "
        "critical, of others and above all, of yourself, and a single flaw may spoil "
        "your pleasure in a fine piece of work. You worry a great deal, often about "
        "things that do not matter, and you may find it very hard to relax, or even to "
        "let others do things their way.",
        "The Incarnate Son",
        "Isaiah 7:14",
        "Virgo / Virgin",
    },
    { // 6: Libra
        "Libra",
        "Air",
        "Venus",
        "6, 9",
        "Blue",
        "Friday",
        "Opal",
        "Cardinal",
        "Aquarius, Gemini",
        "Mahatma Gandhi, John Lennon, Oscar Wilde, Eleanor Roosevelt, Stephen King",
        "You are highly diplomatic individuals. You have a rare gift for bringing "
        "people together and for finding the fair solution that leaves everyone "
        "content. Harmony matters to you, and you will go out of your way to calm "
        "quarrels or heal a rift between friends. You are charming, gracious and easy "
        "to be with, and your good manners put others at ease. You love beauty in every"
        " form: art, music, fine clothes, a well arranged room and a kind word well "
        "spoken. Justice is dear to your heart, and you cannot bear to see anyone "
        "treated unfairly. You are a loving partner who values companionship and shares"
        " life gladly. Thoughtful and romantic, you always remember the small things "
        "that make the people you love feel special.",
        "You cannot take make decisions for themselves. Because you weigh every side so"
        " carefully, you may sit on the fence far too long, and a simple choice can "
        "keep you awake at night. You wish so much to be liked by all that you may "
        "agree to please others, even against your own judgment. Conflict frightens "
        "you, and you may avoid hard truths rather than face them calmly.",
        "The Redeemer",
        "1 Corinthians 6:20",
        "Libra / Scales",
    },
    { // 7: Scorpio
        "Scorpio",
        "Water",
        "Pluto and Mars",
        "2, 4",
        "Burgundy and Black",
        "Tuesday",
        "Topaz",
        "Fixed",
        "Cancer, Pisces",
        "Marie Curie, Pablo Picasso, Claude Monet, Leonardo DiCaprio, Alfred Nobel",
        "You are intense and ong willed people, and nothing you do is done by halves. "
        "When you set your heart on a goal, you pursue it with a focus and "
        "determination that few can match. You are deeply loyal, and the friends you "
        "keep, you keep for life. Your insight is remarkable: you see through masks and"
        " pretences and understand what people feel beneath the surface. You are brave "
        "in a crisis and calm while others panic, and you have the strength to rebuild "
        "after loss. Passionate and devoted, you love with your whole being. You keep a"
        " secret faithfully and are trusted with the confidences of many. Resourceful "
        "and quietly powerful, you can turn a setback into a new beginning and come out"
        " stronger.",
        "Your bluntness may hurt a lot of people. You say exactly what you think, and "
        "you do not always soften the truth for those who must hear it. You can be "
        "jealous and possessive, and you may find it hard to trust even those who never"
        " let you down. When you feel wronged, you do not forget easily, and the wish "
        "to get even can take hold of you. You hide your own feelings, which shuts "
        "people out. Your intensity can turn into stubbornness, and once you have "
        "decided against someone, you rarely change your mind.",
        "The Sufferer",
        "Corinthians 15:55-56",
        "Scorpio / Scorpion",
    },
    { // 8: Sagittarius
        "Sagittarius",
        "Fire",
        "Jupiter",
        "5, 7",
        "Purple",
        "Thursday",
        "Turquoise",
        "Mutable",
        "Aries, Leo",
        "Sir Winston Churchill, Walt Disney, Mark Twain, Jane Austen, Frank Sinatra, "
        "Emily Dickinson, Bruce Lee",
        "You are a happy go lucky lot, cheerful, open and ever ready for the next "
        "adventure. You love freedom, travel and new horizons, and you are happiest "
        "when you are exploring a new place or a new idea. Your optimism is boundless; "
        "you believe that tomorrow will be better, and very often you help to make it "
        "truly so. You are honest to the core and cannot bear deceit in yourself or in "
        "others. Your sense of humour is warm and infectious, and you can make a whole "
        "room laugh. You are generous and broad minded, accepting people as they are, "
        "wherever they come from. Philosophy, faith and the big questions of life "
        "fascinate you, and you are always eager to learn more. Friends love your "
        "enthusiasm and your easy, uncomplicated friendship. You bounce back quickly "
        "from disappointment and rarely hold a grudge. Wherever you go, you bring a "
        "spirit of hope and good will with you.",
        "You may be too outspoken for your own good. You say what you think without "
        "pausing to consider how it will be received, and your honesty can wound. You "
        "are restless and may run from commitments or routine when life asks you to "
        "stay. Your optimism can make you careless with money and promises, and you may"
        " take on more than you can deliver, leaving others to pick up the pieces.",
        "The Conqueror",
        "Revelations 6:2",
        "Sagittarius / Archer",
    },
    { // 9: Capricorn
        "Capricorn",
        "Earth",
        "Saturn",
        "8, 2",
        "Brown",
        "Saturday",
        "Garnet",
        "Cardinal",
        "Taurus, Virgo",
        "Sir Isaac Newton, Stephen Hawking, Elvis Presley, Joan of Arc, Louis Pasteur, "
        "Muhammad Ali, Edgar Allan Poe",
        "You are people with a traditional frame of mind. You respect the lessons of "
        "the past, the wisdom of your elders and the value of doing things properly. "
        "You are ambitious and patient, willing to climb slowly and steadily towards a "
        "goal that others would think too far away. Responsible and disciplined, you "
        "take your duties seriously and carry them through. People rely upon you "
        "because you are practical, organised and calm under pressure. You have a dry "
        "sense of humour that surprises those who know you only at work. Loyal to your "
        "family, you work hard to give them security and a good name. Success often "
        "comes to you later in life, and it lasts, because you have built it on solid "
        "ground with honest effort and careful planning.",
        "You are very rigid in nature and not susceptible to changes. You like things "
        "done your own way, the way they have always been done, and new ideas may meet "
        "a cold reception from you. You can be pessimistic, expecting the worst and "
        "bracing yourself against it. Your drive to succeed can turn into a love of "
        "status, and work may crowd out rest, play and the people who need you. You may"
        " seem distant or severe, hiding your feelings behind a reserved face. You can "
        "be hard on yourself and on others, and slow to forgive a failure, even a very "
        "small one.",
        "The Sacrifice",
        "Romans 3:25",
        "Capricorn / Goat",
    },
    { // 10: Aquarius
        "Aquarius",
        "Air",
        "Uranus and Saturn",
        "1, 7",
        "Violet",
        "Wednesday",
        "Amethyst",
        "Fixed",
        "Taurus, Virgo",
        "Abraham Lincoln, Charles Darwin, Wolfgang Amadeus Mozart, Thomas Edison, "
        "Rosa Parks",
        "You are magnetic in nature and people get attracted to your personality. "
        "Original and inventive, you see the world in your own way and are not afraid "
        "to be different. Your mind runs ahead of its time, full of ideas for making "
        "life better for everyone. You care about humanity as a whole, and you work "
        "gladly for causes that help the poor, the forgotten and the oppressed. You are"
        " friendly and tolerant, and you treat people as equals whatever their station."
        " Independent and free thinking, you value truth above popularity. You are "
        "loyal to your friends and faithful to your principles. Your curiosity is "
        "endless, and you love science, new inventions and bold experiments. People "
        "find you refreshing, honest and quietly kind, and they remember you warmly.",
        "You do not make friends very easily inspite of your extrovert nature. You are "
        "friendly to everyone, yet you may keep even close companions at arm's length, "
        "and few people ever see what you truly feel. You can be detached and cool when"
        " others need warmth, and you may seem more interested in ideas than in people."
        " Your independence can turn into stubbornness, and once you have decided you "
        "are right, no argument will move you. You can be unpredictable, changing plans"
        " with no warning, and your wish for freedom may make you slow to commit. You "
        "may reject advice because it comes from authority. Letting others in will "
        "bring you the closeness you long for.",
        "The Living Water",
        "John 7:38",
        "Aquarius / Water-Bearer",
    },
    { // 11: Pisces
        "Pisces",
        "Water",
        "Neptune and Jupiter",
        "2, 6",
        "Sea green",
        "Friday",
        "Aquamarine",
        "Mutable",
        "Taurus, Virgo",
        "Albert Einstein, Johnny Cash, Michelangelo Buonarroti, Elizabeth Taylor,"
        " Nicolaus Copernicus",
        "You are very adjusting, friendly and good- natured people. Your heart is wide "
        "open, and you feel the joys and sorrows of others as if they were your own. "
        "Compassionate and gentle, you are always ready to help someone in trouble, "
        "often without being asked. You are deeply imaginative and artistic, with a "
        "gift for music, poetry, painting or anything that speaks to the soul. Your "
        "intuition is strong, and you sense things that others miss. You are spiritual "
        "by nature, drawn to faith, prayer and the deeper meaning of life. Selfless and"
        " forgiving, you give people a second chance or a third. Your kindness and "
        "quiet devotion make the world a softer place for everyone who knows you.",
        "You want people to sympathize with your personal problems. You are easily "
        "swayed by others and may find it hard to say no, even when you should. When "
        "life grows hard, you may escape into daydreams instead of facing what must be "
        "done. You can be indecisive and disorganised, letting chances slip by. Your "
        "trusting heart makes you easy to deceive, and you may carry the troubles of "
        "others until you sink beneath them.",
        "The Liberator",
        "Genesis 48:19; Mark 1:17",
        "Pisces / Fishes",
    },
}};

} // namespace velmora
